# Debian's compiler and linker flags from dpkg-buildflags with every hardening feature: the stack
# protector, _FORTIFY_SOURCE, format checks, read-only relocations bound at start (relro, bindnow).
# Included by the top-level list before any target, so that every target, tests included, is
# built as the package ships. The build type keeps choosing optimisation and debug information.
#
# Source and build folders are recorded by relative names, so that the same commit built in any
# two folders gives the same program, byte for byte.
find_program(STAVORA_DPKG_BUILDFLAGS dpkg-buildflags)
if(STAVORA_DPKG_BUILDFLAGS AND PROJECT_IS_TOP_LEVEL AND NOT STAVORA_SANITIZE AND NOT STAVORA_FUZZ)
    set(stavora_build_flags_default ON)
else()
    set(stavora_build_flags_default OFF)
endif()
option(STAVORA_DEBIAN_BUILD_FLAGS "Compile and link with Debian's hardening flags (dpkg-buildflags)"
       ${stavora_build_flags_default})
if(NOT STAVORA_DEBIAN_BUILD_FLAGS)
    return()
endif()
if(NOT STAVORA_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "STAVORA_DEBIAN_BUILD_FLAGS needs dpkg-buildflags (package dpkg-dev)")
endif()

# dpkg-buildflags maps the folder it runs in to "."; -g and -O2 are left to the build type.
set(stavora_flags_environment
    DEB_BUILD_MAINT_OPTIONS=hardening=+all
    "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${stavora_flags_environment}
                ${STAVORA_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE stavora_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE flags_result)
    if(NOT flags_result EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${flags_result})")
    endif()
    separate_arguments(stavora_${kind} UNIX_COMMAND "${stavora_${kind}}")
endforeach()

add_compile_options(${stavora_CPPFLAGS} ${stavora_CXXFLAGS})
# Generated sources: the compiler tries the map given last first, so this one wins inside the
# build folder wherever that folder is.
cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${PROJECT_SOURCE_DIR}" NORMALIZE sources_inside_build)
if(NOT sources_inside_build)
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
add_link_options(${stavora_LDFLAGS})
message(STATUS "Debian build flags: ${stavora_CPPFLAGS};${stavora_CXXFLAGS};${stavora_LDFLAGS}")
