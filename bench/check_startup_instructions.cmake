# Runs bench/startup_instructions.sh on the build, where it gives its figures, and on a build
# whose program ends before it asks to map a window, where it gives none and says why.
#
#   cmake -DSCRIPT=<startup_instructions.sh> -DFLOOR=<startup_floor> -DSTOP=<libstop_at_map.so>
#         -DPROGRAM=<stavora> -DSCRATCH=<folder> -P check_startup_instructions.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/check_common.cmake)
require_arguments(check_startup_instructions SCRIPT FLOOR STOP PROGRAM SCRATCH)

# The script's build folder, with the given program in the place of the window's.
function(make_build folder program)
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder}/app ${folder}/bench)
    file(CREATE_LINK ${program} ${folder}/app/stavora SYMBOLIC)
    file(CREATE_LINK ${FLOOR} ${folder}/bench/startup_floor SYMBOLIC)
    file(CREATE_LINK ${STOP} ${folder}/bench/libstop_at_map.so SYMBOLIC)
endfunction()

function(run_script folder)
    execute_process(COMMAND bash ${SCRIPT} ${folder} RESULT_VARIABLE result
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(result ${result} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
    set(errors "${errors}" PARENT_SCOPE)
endfunction()

make_build(${SCRATCH}/window ${PROGRAM})
run_script(${SCRATCH}/window)
if(NOT result EQUAL 0 OR NOT output MATCHES "start-up ratio \\(instructions\\): [0-9]+\\.[0-9]+")
    problem("the window's build: exit status ${result}, printed: ${output}${errors}")
endif()

# name|program: a program that fails at start, and one that ends cleanly, both before a map.
find_program(FAILING false REQUIRED)
find_program(ENDING true REQUIRED)
foreach(case "FailsAtStart|${FAILING}" "EndsWithoutAWindow|${ENDING}")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 program)
    make_build(${SCRATCH}/${name} ${program})
    run_script(${SCRATCH}/${name})
    if(result EQUAL 0 OR output MATCHES "ratio" OR
       NOT errors MATCHES "app/stavora ended with status [0-9]+ before it asked to map its window")
        problem("${name}: exit status ${result}, printed: ${output}, said: ${errors}")
    endif()
endforeach()

report_problems("bench/startup_instructions.sh")
