# Benchmark of the word-database lookup against a full scan of the table.
add_executable(bench_dictionaries ${CMAKE_CURRENT_LIST_DIR}/bench_curseur_mots.cpp)
target_link_libraries(bench_dictionaries PRIVATE parolix_dictionaries_engine benchmark::benchmark_main)
