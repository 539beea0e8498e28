# The engine on the headless backend saving where it cannot, and started
# among links, special files and leftovers of killed saves.
crownlift_unit_test(faults_test ${CMAKE_CURRENT_LIST_DIR}/save_failures_test.cpp)
target_link_libraries(faults_test PRIVATE test_support)

# The whole program under Xvfb with things going wrong: killed with SIGKILL
# while playing and while writing its files, and started from a damaged or
# read-only folder. Each works on a copy of the built program folder; the
# crownlift and score_dump targets must be built first.
add_test(NAME faults_kill_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/kill_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/faults_kill $<TARGET_FILE:score_dump>)
set_tests_properties(faults_kill_e2e PROPERTIES LABELS e2e TIMEOUT 1200)

# Also two copies from one folder, the player's backups, planted screenshot
# names and umasks.
add_test(NAME faults_files_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/files_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/faults_files $<TARGET_FILE:score_dump>)
set_tests_properties(faults_files_e2e PROPERTIES LABELS e2e TIMEOUT 1200)

# Saves into a full disk, a read-only game folder, a read-only Files/ and a
# damaged score file whose backup does not fit: reported, nothing damaged,
# saved once the folder can take it. Needs root (tmpfs, bind mounts).
add_test(NAME faults_saves_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/saves_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/faults_saves $<TARGET_FILE:score_dump>)
set_tests_properties(faults_saves_e2e PROPERTIES LABELS e2e TIMEOUT 1200)

# The world around the program breaking: the X server killed during a game,
# standard error a closed pipe, a Setup.ini of root's, Files/ unreadable, two
# program folders sharing one game folder, TERM during the display set-up.
# Runs the program as nobody where ownership matters (as root).
add_test(NAME faults_world_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/world_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/faults_world $<TARGET_FILE:score_dump>)
set_tests_properties(faults_world_e2e PROPERTIES LABELS e2e TIMEOUT 1200)
