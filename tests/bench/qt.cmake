# The Qt backend's yield against Qt's own event pass, in one run on the offscreen platform.
add_executable(bench_doevents ${CMAKE_CURRENT_LIST_DIR}/bench_doevents.cpp)
target_link_libraries(bench_doevents PRIVATE benchmark::benchmark_main parolix_qt parolix_core)
