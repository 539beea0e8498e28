# Sources of platform/sdl/. The desktop program draws with platform/gl/ and
# plays through platform/openal/ too (platform/CMakeLists.txt adds them).
set(PLATFORM_SDL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_loss.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keymap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_drivers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/oss_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soft_mixer.cpp
)
