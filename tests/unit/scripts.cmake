# The README's play command when the player has no home folder (tests/scripts/run_sans_dossier.sh).
add_test(NAME run_sh_sans_dossier_personnel COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/run_sans_dossier.sh)
set_tests_properties(run_sh_sans_dossier_personnel PROPERTIES TIMEOUT 60)
