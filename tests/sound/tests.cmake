# What the player hears: the built program under Xvfb with OpenAL Soft
# writing its mix to a WAV file, checked with sox against the game's own
# sound files. Needs the crownlift target built first; about 45 seconds.
add_test(NAME sound_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/sound_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/sound_e2e)
set_tests_properties(sound_e2e PROPERTIES LABELS e2e TIMEOUT 1200)

# The finder that sound_e2e relies on, on made-up recordings of one effect
# alone at 20 start offsets within one envelope step: the crash the game
# ships (the build makes it) and a made-up sound that fades at a steady rate.
add_test(NAME find_sounds_test
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/find_sounds_test.py ${CROWNLIFT_GAME_DIR}/Files/${CROWNLIFT_GAME_FOLDER}/002.wav)
set_tests_properties(find_sounds_test PROPERTIES TIMEOUT 900)
