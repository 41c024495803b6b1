# Checks of the committed resources and of the built data files kvr.mdb and aide.chm.
add_executable(test_resources
  ${CMAKE_CURRENT_LIST_DIR}/test_resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_chm_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_word_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_chm_portable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_chm_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_chm_layout.cpp
)
target_link_libraries(test_resources PRIVATE GTest::gtest_main parolix_chm parolix_chm_reader SQLite::SQLite3 ${CHM_LIB})
get_filename_component(PAROLIX_REPO_DIR ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
target_compile_definitions(test_resources PRIVATE
  PAROLIX_SOURCE_DIR="${PAROLIX_REPO_DIR}" PAROLIX_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(test_resources parolix_data)
gtest_discover_tests(test_resources)
