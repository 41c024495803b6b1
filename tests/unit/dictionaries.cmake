# Unit tests of the dictionaries' storage engines (word-list files, word-database cursor).
add_executable(test_dictionaries_engine
  ${CMAKE_CURRENT_LIST_DIR}/test_fichier_liste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_curseur_mots.cpp
)
target_link_libraries(test_dictionaries_engine PRIVATE
  parolix_dictionaries_engine GTest::gtest_main GTest::gmock)
gtest_discover_tests(test_dictionaries_engine)
