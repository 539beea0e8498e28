# Sources of platform/web/, the browser backend. It draws with the GL renderer
# of platform/gl/ (built for OpenGL ES 3.0: CROWNLIFT_GL_ES) and plays through
# the OpenAL driver of platform/openal/, both shared with the desktop and
# listed by their own folders (platform/web/program.cmake adds them).
set(PLATFORM_WEB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_pacing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keymap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_drivers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stb_codecs.cpp
)
# The pure parts the host's unit tests build on their own, with the shared
# snapshot rule the input state hands its events to (the browser build gets
# that from platform/common/system_sources.cmake).
set(PLATFORM_WEB_HOST_TESTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/keymap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../common/input_snapshot.cpp
)
