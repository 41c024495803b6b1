# Killed-program tests: a driver appends words through the game's own code and is killed at random points.
add_executable(crash_driver ${CMAKE_SOURCE_DIR}/tests/crash/driver.cpp)
target_link_libraries(crash_driver PRIVATE parolix_dictionaries_engine)

add_executable(test_crash ${CMAKE_SOURCE_DIR}/tests/crash/test_crash.cpp)
target_link_libraries(test_crash PRIVATE parolix_dictionaries_engine SQLite::SQLite3 GTest::gtest_main)
target_compile_definitions(test_crash PRIVATE PAROLIX_CRASH_DRIVER="$<TARGET_FILE:crash_driver>")
add_dependencies(test_crash crash_driver)
gtest_discover_tests(test_crash)
