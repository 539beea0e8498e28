# Runs recorded by playing the real program (record.sh) and runs flown
# through the first levels and into the hazards by the autopilot
# (replay_pilot); runs.txt says how each was flown. Replayed headless by
# replay_check against the build's own images: any change to how the game plays makes one go astray and fails
# here. When the change is meant, the game's rules get a new version and the
# runs are recorded again.
file(GLOB recorded_runs ${CMAKE_CURRENT_LIST_DIR}/*.clrp)
list(SORT recorded_runs)
if(NOT recorded_runs)
  message(FATAL_ERROR "No recorded runs in ${CMAKE_CURRENT_LIST_DIR}: the clone is incomplete")
endif()
add_test(NAME recorded_runs
  COMMAND $<TARGET_FILE:replay_check> --data ${CROWNLIFT_GAME_DIR}/Files/${CROWNLIFT_GAME_FOLDER}/ ${recorded_runs})

# ...and it does notice: one of them flown differently goes astray, and one
# with a byte changed is not played.
list(GET recorded_runs 0 first_run)
add_test(NAME recorded_runs_caught
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/caught.py $<TARGET_FILE:replay_check>
          ${CROWNLIFT_GAME_DIR}/Files/${CROWNLIFT_GAME_FOLDER}/ ${first_run}
          ${CMAKE_CURRENT_BINARY_DIR}/recorded_runs_caught)

# Recordings made to hurt their reader (counts far past what the file holds,
# header values out of range, a folder, a FIFO, a file past the size limit)
# are each refused with its reason, within a 1 GiB address space (left out
# under the sanitizers, whose shadow memory needs far more).
set(hostile_limit --address-space 1048576)
if(CROWNLIFT_SANITIZE)
  set(hostile_limit)
endif()
add_test(NAME recorded_runs_hostile
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/hostile.py $<TARGET_FILE:replay_check>
          ${CROWNLIFT_GAME_DIR}/Files/270/ ${CMAKE_CURRENT_BINARY_DIR}/recorded_runs_hostile
          ${hostile_limit})
