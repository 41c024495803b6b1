# The computer's search with its yields on the headless and Qt backends, next to the bare scan.
add_executable(bench_recherche ${CMAKE_CURRENT_LIST_DIR}/bench_recherche.cpp)
target_link_libraries(bench_recherche PRIVATE benchmark::benchmark_main parolix_game parolix_headless parolix_qt)
