# The long soak: a thousand whole games by the randomised player, on demand only (ctest -L long).
add_test(NAME soak_thousand_games COMMAND test_headless --gtest_filter=Soak.RandomGamesKeepTheInvariants)
set_tests_properties(soak_thousand_games PROPERTIES
  ENVIRONMENT "PAROLIX_SOAK_GAMES=1000"
  LABELS long
  TIMEOUT 300)
