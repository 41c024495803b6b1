# Benchmark of the game's lookup on the shipped word database, against a full scan of its table.
add_executable(bench_mot_absent ${CMAKE_CURRENT_LIST_DIR}/bench_mot_absent.cpp)
target_link_libraries(bench_mot_absent PRIVATE parolix_dictionaries parolix_headless SQLite::SQLite3 benchmark::benchmark_main)
target_compile_definitions(bench_mot_absent PRIVATE PAROLIX_BASE_LIVREE="${CMAKE_BINARY_DIR}/kvr.mdb")
add_dependencies(bench_mot_absent parolix_data)
