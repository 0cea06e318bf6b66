# Makes the Debian package of the build into a scratch folder and runs lintian on it: no error,
# no warning, and none of lintian's hardening tags at any level.
#
#   cmake -DCPACK=<cpack> -DLINTIAN=<lintian> -DBUILD_DIR=<build> -DSCRATCH=<folder>
#         -P check_debian_package.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_common.cmake)
require_arguments(check_debian_package CPACK LINTIAN BUILD_DIR SCRATCH)

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB package ${SCRATCH}/*.deb)
list(LENGTH package count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages (${result}):\n${output}")
endif()

# Informational tags are shown too, so that a hardening feature that went missing is seen.
execute_process(COMMAND ${LINTIAN} --display-info --fail-on none ${package}
                RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_VARIABLE errors)
string(REGEX REPLACE "running with root privileges is not recommended!\n" "" errors "${errors}")
if(NOT result EQUAL 0 OR errors)
    message(FATAL_ERROR "lintian ${package} failed (${result}):\n${errors}")
endif()
string(REGEX MATCHALL "(^|\n)([EW]: [^\n]*|[A-Z]: [^\n]*hardening-[^\n]*)" bad "${tags}")
if(bad)
    message(FATAL_ERROR "lintian ${package}:\n${tags}")
endif()
message(STATUS "lintian ${package}: no error, no warning, no hardening tag\n${tags}")
