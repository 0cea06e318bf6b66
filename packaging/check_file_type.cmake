# Builds the databases a file manager reads from the installed tree, as the package's triggers
# do on a system, and checks that they open .stavora files with Stavora: the file name and the
# content lead to the type, the type is a kind of JSON, and the type leads to the desktop entry.
#
#   cmake -DPREFIX=<installed tree> -DDATADIR=share -DSCRATCH=<folder>
#         -DUPDATE_MIME_DATABASE=<program> -DUPDATE_DESKTOP_DATABASE=<program>
#         -DMIME_TYPE=<frame file type> -DAPP_ID=<application id> -P check_file_type.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_common.cmake)
require_arguments(check_file_type PREFIX DATADIR SCRATCH UPDATE_MIME_DATABASE
                  UPDATE_DESKTOP_DATABASE MIME_TYPE APP_ID)

set(desktop_id ${APP_ID}.desktop)

# The tools write their databases beside their input: work on a copy.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(COPY ${PREFIX}/${DATADIR}/mime ${PREFIX}/${DATADIR}/applications DESTINATION ${SCRATCH})
foreach(tool "${UPDATE_MIME_DATABASE}|mime" "${UPDATE_DESKTOP_DATABASE}|applications")
    string(REPLACE "|" ";" tool "${tool}")
    list(GET tool 0 program)
    list(GET tool 1 folder)
    execute_process(COMMAND ${program} ${SCRATCH}/${folder} RESULT_VARIABLE result
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # update-mime-database always adds a note that the scratch folder is not searched.
    string(REGEX REPLACE "Note that .*$" "" output "${output}")
    string(STRIP "${output}" output)
    if(NOT result EQUAL 0 OR output)
        problem("${program}: exit status ${result}, said: ${output}")
    endif()
endforeach()

# Each generated file and the line in it that makes the association.
foreach(pair
        "mime/globs2|50:${MIME_TYPE}:*.stavora"
        "mime/subclasses|${MIME_TYPE} application/json"
        "mime/magic|[50:${MIME_TYPE}]"
        "mime/types|${MIME_TYPE}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 path)
    list(GET pair 1 want)
    file(STRINGS ${SCRATCH}/${path} lines)
    if(NOT want IN_LIST lines)
        problem("${path}: no line \"${want}\"")
    endif()
endforeach()
# The desktop entries that open the type, as "type=a.desktop;b.desktop;".
file(READ ${SCRATCH}/applications/mimeinfo.cache mimeinfo)
string(REGEX MATCH "\n${MIME_TYPE}=([^\n]*)" _ "${mimeinfo}")
if(NOT ";${CMAKE_MATCH_1}" MATCHES ";${desktop_id};")
    problem("applications/mimeinfo.cache: ${MIME_TYPE} opens with \"${CMAKE_MATCH_1}\"")
endif()

# The magic looks for the format name near the file's start, where Stavora writes it.
file(STRINGS ${SCRATCH}/mime/magic magic_strings)
list(FILTER magic_strings INCLUDE REGEX "^\"stavora-frame\"\\+[0-9]+$")
if(NOT magic_strings)
    problem("mime/magic: no search for \"stavora-frame\" from the file's start")
endif()

report_problems("file type databases under ${SCRATCH}")
message(STATUS "file type databases under ${SCRATCH}: ${MIME_TYPE} opens with ${desktop_id}")
