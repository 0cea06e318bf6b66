# Looks the installed manual page up by name, as `man stavora` does, and renders it with the
# formatter's warnings on: it must be found, render without a warning, and show every section
# and option it documents.
#
#   cmake -DMAN=<man program> -DMANPATH=<installed tree>/share/man
#         "-DEXIT_STATUSES=<name|meaning;...>" -P check_manual_page.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_common.cmake)
require_arguments(check_manual_page MAN MANPATH EXIT_STATUSES)

execute_process(COMMAND ${MAN} -M ${MANPATH} -w stavora
                RESULT_VARIABLE result OUTPUT_VARIABLE found ERROR_VARIABLE errors
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT found STREQUAL "${MANPATH}/man1/stavora.1.gz")
    message(FATAL_ERROR "man -M ${MANPATH} -w stavora finds \"${found}\" (${result}): ${errors}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MAN_KEEP_FORMATTING=
                        ${MAN} --warnings -E UTF-8 -M ${MANPATH} stavora
                RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT result EQUAL 0)
    problem("man stavora fails (${result})")
endif()
if(warnings)
    problem("the formatter warns:\n${warnings}")
endif()
# What a reader looks for; a macro typed wrong swallows text without a warning.
foreach(heading NAME SYNOPSIS DESCRIPTION "THE WINDOW" OPTIONS "FRAME FILES" "FRAME KEYS"
        "RESULT KEYS" "CSV FILES" "EXIT STATUS" ENVIRONMENT EXAMPLES)
    if(NOT page MATCHES "\n${heading}\n")
        problem("no section ${heading}")
    endif()
endforeach()
foreach(text --calculate --format --sheet --output --help --version Ctrl+O Ctrl+Shift+S
        Ctrl+Shift+E "\"format\": \"stavora-frame\"" jointB.upperColumn.axialRatio
        "xvfb-run -a stavora")
    string(FIND "${page}" "${text}" at)
    if(at EQUAL -1)
        problem("the page does not show \"${text}\"")
    endif()
endforeach()

# The exit statuses in order, each with its meaning, as the build's table has them, and no other.
string(REGEX MATCH "\nEXIT STATUS\n(.*)\nENVIRONMENT\n" _ "${page}")
string(REGEX REPLACE "[ \n]+" " " statuses_shown "${CMAKE_MATCH_1}")
string(STRIP "${statuses_shown}" statuses_shown)
set(statuses_wanted "")
foreach(exit_status IN LISTS EXIT_STATUSES)
    list(LENGTH statuses_wanted status)
    string(REGEX REPLACE "^[^|]*\\|" "" meaning "${exit_status}")
    list(APPEND statuses_wanted "${status} ${meaning}.")
endforeach()
list(JOIN statuses_wanted " " statuses_wanted)
# Each meaning is a sentence there: its first letter a capital.
string(TOLOWER "${statuses_shown} " shown)
string(TOLOWER "${statuses_wanted} " wanted)
string(FIND "${shown}" "${wanted}" at)
set(after "")
if(at EQUAL 0)
    string(LENGTH "${wanted}" length)
    string(SUBSTRING "${shown}" ${length} -1 after)
endif()
if(NOT at EQUAL 0 OR after MATCHES "^[0-9]+ ")
    problem("EXIT STATUS shows \"${statuses_shown}\", want \"${statuses_wanted}\"")
endif()

report_problems("manual page ${found}")
message(STATUS "manual page ${found}: renders without a warning")
