# A whole play-through of the real program under Xvfb, driven with xdotool as a
# player would: two starts, games on Hard to the name entry, the Hiscore tab,
# the farewell screen. score_dump (from tests/support/tests.cmake) reads back
# the score file the program wrote. Needs the crownlift target built first.
add_test(NAME playthrough_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/playthrough_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/playthrough_e2e $<TARGET_FILE:score_dump>)
set_tests_properties(playthrough_e2e PROPERTIES LABELS e2e TIMEOUT 1200)

# A game played on the real program, then watched again from the Hiscore tab
# by keyboard and by mouse; replay_check verifies the recording it saved.
add_test(NAME watch_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/watch_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/watch_e2e $<TARGET_FILE:replay_check>)
set_tests_properties(watch_e2e PROPERTIES LABELS e2e TIMEOUT 1200)
