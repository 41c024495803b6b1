# One round on the real program under Xvfb (tests/e2e/round.sh); skipped where no virtual display can be started.
if(TARGET parolix)
  add_test(NAME e2e_round COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/round.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e_round PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 150)
endif()
