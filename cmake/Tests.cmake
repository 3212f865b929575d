# Helpers that turn a test folder into one test executable registered with CTest.

# add_core_test(name sources...): GoogleTest over nolkcore.
function(add_core_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE nolkcore GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE NOLK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    nolk_warnings(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # LABELS comes first: the discovery passes the properties on as one flat list.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS core
        ENVIRONMENT "NOLK_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/core/data;LC_ALL=C.UTF-8")
    add_dependencies(core-tests ${name})
endfunction()

# add_app_test(name sources...): Qt Test over nolkapp, offscreen.
function(add_app_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE nolkapp Qt6::Test)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/app ${CMAKE_SOURCE_DIR}/tests/app/common)
    target_compile_definitions(${name} PRIVATE NOLK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    nolk_warnings(${name})
    add_test(NAME app.${name} COMMAND ${name})
    set_tests_properties(app.${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=ru_RU.UTF-8;LC_ALL=ru_RU.UTF-8;NOLK_DATA=${NOLK_BIN_DIR}")
endfunction()
