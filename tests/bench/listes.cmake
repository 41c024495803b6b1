# Benchmark of the reading of the eight shipped word lists into memory.
add_executable(bench_listes ${CMAKE_CURRENT_LIST_DIR}/bench_listes.cpp)
target_link_libraries(bench_listes PRIVATE parolix_dictionaries benchmark::benchmark_main)
target_compile_definitions(bench_listes PRIVATE PAROLIX_DATA="${CMAKE_SOURCE_DIR}/resources/data")
