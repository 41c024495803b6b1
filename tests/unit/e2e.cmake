# The real program under Xvfb and Openbox (tests/e2e): one round, and a game played by mouse alone with its
# windows checked; each skipped where no virtual display can be started.
if(TARGET parolix)
  add_test(NAME e2e_round COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/round.sh ${CMAKE_BINARY_DIR})
  add_test(NAME e2e_souris COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/souris.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e_round PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 180)
  set_tests_properties(e2e_souris PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
