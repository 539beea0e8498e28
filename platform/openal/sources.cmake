# Sources of platform/openal/, the OpenAL audio output both the desktop
# (OpenAL Soft) and the browser (Emscripten's OpenAL on Web Audio) play
# through. The browser build compiles it with al_fixes.h included first.
set(PLATFORM_OPENAL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/openal_driver.cpp
)
set(PLATFORM_OPENAL_FIXES_EMSCRIPTEN ${CMAKE_CURRENT_LIST_DIR}/al_fixes.h)
