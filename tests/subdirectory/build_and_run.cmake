# Configures and builds the consumer project, then runs it: cmake -DSOURCE=... -DBINARY=... -P
foreach(step
        "${CMAKE_COMMAND};-S;${CMAKE_CURRENT_LIST_DIR};-B;${BINARY};-DSTAVORA_SOURCE_DIR=${SOURCE};-DCMAKE_BUILD_TYPE=Release"
        "${CMAKE_COMMAND};--build;${BINARY};--target;consumer;-j;4"
        "${BINARY}/consumer")
    execute_process(COMMAND ${step} RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed (${status}): ${step}")
    endif()
endforeach()
