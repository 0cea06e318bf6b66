# Installs the build into a scratch prefix and checks what a desktop and a package manager see:
# exactly the expected files, and a desktop entry, metainfo, file type, icons, manual page,
# changelog and program that name each other consistently.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -DBINDIR=bin -DDATADIR=share
#         -DDATAROOTDIR=share -DMANDIR=share/man -DVERSION=<project version>
#         -DAPP_ID=<application id> -DMIME_TYPE=<frame file type> -DICON_NAME=<theme icon>
#         -DMODULES=<the program's modules, as installed> -DEXAMPLE_FRAME=<a frame file>
#         -P check_install_tree.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_common.cmake)
require_arguments(check_install_tree BUILD_DIR PREFIX BINDIR DATADIR DATAROOTDIR MANDIR VERSION
                  APP_ID MIME_TYPE ICON_NAME MODULES EXAMPLE_FRAME)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE install_result OUTPUT_QUIET ERROR_VARIABLE install_errors)
if(NOT install_result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${install_result}):\n${install_errors}")
endif()

# The names desktops look up: the program on PATH, the entry by the application id (the name
# the window gives as its desktop file name), the theme icon by name, the type of frame files.
set(manual_page ${MANDIR}/man1/stavora.1.gz)
set(changelog ${DATAROOTDIR}/doc/stavora/changelog.gz)
set(expected
    ${BINDIR}/stavora
    ${MODULES}
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${DATADIR}/mime/packages/${APP_ID}.xml
    ${manual_page}
    ${DATAROOTDIR}/doc/stavora/copyright
    ${changelog})
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${ICON_NAME}.png)
endforeach()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(unexpected ${installed})
list(REMOVE_ITEM unexpected ${expected})
foreach(path IN LISTS missing)
    problem("not installed: ${path}")
endforeach()
foreach(path IN LISTS unexpected)
    problem("installed but not expected: ${path}")
endforeach()

set(program ${PREFIX}/${BINDIR}/stavora)
if(EXISTS ${program})
    file(READ ${program} magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        problem("${BINDIR}/stavora is not an executable program")
    endif()
    # The installed program finds its modules: a sheet needs the PDF module.
    set(sheet ${PREFIX}/example.pdf)
    execute_process(COMMAND ${program} --sheet ${EXAMPLE_FRAME} -o ${sheet}
                    RESULT_VARIABLE sheet_result ERROR_VARIABLE sheet_errors OUTPUT_QUIET)
    if(NOT sheet_result EQUAL 0 OR NOT EXISTS ${sheet})
        problem("the installed program writes no sheet (${sheet_result}): ${sheet_errors}")
    endif()
    file(REMOVE ${sheet})
endif()

# Desktop entry: the keys of its [Desktop Entry] group.
set(desktop_file ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop)
if(EXISTS ${desktop_file})
    file(STRINGS ${desktop_file} lines)
    set(group "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\[(.*)\\]$")
            set(group "${CMAKE_MATCH_1}")
        elseif(group STREQUAL "Desktop Entry" AND line MATCHES "^([A-Za-z0-9-]+)=(.*)$")
            set(entry_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    # The program opens one file: the file manager passes it with %f.
    foreach(key_value "Type=Application" "Name=Stavora" "Terminal=false" "Icon=${ICON_NAME}"
            "Exec=stavora %f" "MimeType=${MIME_TYPE};")
        string(REGEX MATCH "^([^=]+)=(.*)$" _ "${key_value}")
        if(NOT "${entry_${CMAKE_MATCH_1}}" STREQUAL "${CMAKE_MATCH_2}")
            problem("desktop entry: ${CMAKE_MATCH_1} is \"${entry_${CMAKE_MATCH_1}}\", want \"${CMAKE_MATCH_2}\"")
        endif()
    endforeach()
    if(NOT entry_Comment OR entry_Comment MATCHES "\n")
        problem("desktop entry: no one-line Comment")
    endif()
    foreach(category Science Engineering)
        if(NOT ";${entry_Categories};" MATCHES ";${category};")
            problem("desktop entry: Categories \"${entry_Categories}\" lacks ${category}")
        endif()
    endforeach()
endif()

# Metainfo: it must point back at the entry, the icon and the program.
set(metainfo_file ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
if(EXISTS ${metainfo_file})
    file(READ ${metainfo_file} metainfo)
    foreach(pair
            "<id>([^<]*)</id>|${APP_ID}"
            "<launchable type=\"desktop-id\">([^<]*)</launchable>|${APP_ID}.desktop"
            "<icon type=\"stock\">([^<]*)</icon>|${ICON_NAME}"
            "<binary>([^<]*)</binary>|stavora"
            "<mediatype>([^<]*)</mediatype>|${MIME_TYPE}"
            "<release version=\"([^\"]*)\"|${VERSION}"
            "<project_license>([^<]*)</project_license>|MIT")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 pattern)
        list(GET pair 1 want)
        string(REGEX MATCH "${pattern}" _ "${metainfo}")
        if(NOT CMAKE_MATCH_1 STREQUAL want)
            problem("metainfo: ${pattern} gives \"${CMAKE_MATCH_1}\", want \"${want}\"")
        endif()
    endforeach()
endif()

# File type: the type the entry and the metainfo name, for files named *.stavora.
set(mime_file ${PREFIX}/${DATADIR}/mime/packages/${APP_ID}.xml)
if(EXISTS ${mime_file})
    file(READ ${mime_file} mime)
    string(REGEX MATCHALL "<mime-type type=\"[^\"]*\"" mime_types "${mime}")
    if(NOT mime_types STREQUAL "<mime-type type=\"${MIME_TYPE}\"")
        problem("file type: declares ${mime_types}, want only ${MIME_TYPE}")
    endif()
    if(NOT mime MATCHES "<glob pattern=\"\\*\\.stavora\"/>")
        problem("file type: no glob *.stavora")
    endif()
endif()

# Manual page and changelog: compressed at the highest level without a name or time stamp (so
# that the bytes depend on the text alone), and of this version.
find_program(GZIP gzip REQUIRED)
foreach(pair "${manual_page}|\\.TH STAVORA 1 [^ ]+ \"Stavora ([^\"]*)\""
             "${changelog}|stavora \\(([^)]*)\\)")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 path)
    list(GET pair 1 pattern)
    if(NOT EXISTS ${PREFIX}/${path})
        continue()
    endif()
    # ID1 ID2 deflate, no flags (no name), time stamp 0, extra flags 2 (highest level).
    file(READ ${PREFIX}/${path} header LIMIT 9 HEX)
    if(NOT header STREQUAL "1f8b08000000000002")
        problem("${path}: gzip header ${header}, want 1f8b08000000000002 (gzip -9n)")
    endif()
    execute_process(COMMAND ${GZIP} -dc ${PREFIX}/${path} OUTPUT_VARIABLE text
                    RESULT_VARIABLE gzip_result ERROR_VARIABLE gzip_errors)
    if(NOT gzip_result EQUAL 0)
        problem("${path}: gzip -d fails: ${gzip_errors}")
        continue()
    endif()
    string(REGEX MATCH "(^|\n)${pattern}" _ "${text}")
    if(NOT CMAKE_MATCH_2 STREQUAL VERSION)
        problem("${path}: names version \"${CMAKE_MATCH_2}\", want \"${VERSION}\"")
    endif()
endforeach()

report_problems("install tree under ${PREFIX}")
list(LENGTH installed count)
message(STATUS "install tree under ${PREFIX}: ${count} files as expected")
