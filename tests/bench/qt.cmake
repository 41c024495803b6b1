# The Qt backend's yield against Qt's own event pass, in one run on the offscreen platform.
add_executable(bench_doevents ${CMAKE_CURRENT_LIST_DIR}/bench_doevents.cpp)
target_link_libraries(bench_doevents PRIVATE benchmark::benchmark_main parolix_qt)

# The start-up to the game window and the loading screen's curtain, on the offscreen platform.
add_executable(bench_demarrage ${CMAKE_CURRENT_LIST_DIR}/bench_demarrage.cpp)
target_link_libraries(bench_demarrage PRIVATE benchmark::benchmark parolix_qt parolix_app)
target_compile_definitions(bench_demarrage PRIVATE PAROLIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           PAROLIX_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_demarrage parolix_data)
