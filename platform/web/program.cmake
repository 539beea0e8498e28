# The browser build: the program on the browser backend, compiled by
# Emscripten (scripts/web.sh runs it). The result is a static site in
# build-web/site/: index.html, crownlift.js, crownlift.wasm and crownlift.data
# (the game's Files/, packed). CROWNLIFT_ASSETS names the Files/ folder of a
# desktop build, whose generators made the assets.
# The game comes from its declaration (games.cmake): CROWNLIFT_WEB_GAME names
# which declared game the site plays.
set(CROWNLIFT_ASSETS "" CACHE PATH "Files/ folder of a desktop build (build/game/Files)")
set(CROWNLIFT_WEB_GAME crownlift CACHE STRING "The declared game the site plays")
set(CROWNLIFT_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(web_dir ${CMAKE_SOURCE_DIR}/platform/web)

add_compile_options(-O2)

include(${CMAKE_SOURCE_DIR}/platform/common/system_sources.cmake)
include(${CMAKE_SOURCE_DIR}/platform/common/graphics_sources.cmake)
include(${CMAKE_SOURCE_DIR}/platform/gl/sources.cmake)
include(${CMAKE_SOURCE_DIR}/platform/openal/sources.cmake)
include(${web_dir}/sources.cmake)
add_library(platform_web STATIC ${PLATFORM_COMMON_SYSTEM_SOURCES}
            ${PLATFORM_COMMON_GRAPHICS_SOURCES} ${PLATFORM_GL_SOURCES} ${PLATFORM_GL_ES_SOURCES}
            ${PLATFORM_OPENAL_SOURCES} ${PLATFORM_WEB_SOURCES})
target_include_directories(platform_web PUBLIC ${CMAKE_SOURCE_DIR})
# stb's single headers come from the system (libstb-dev), never the repository;
# only their folder is searched, so the rest of /usr/include stays out of reach.
target_include_directories(platform_web SYSTEM PRIVATE /usr/include/stb)
target_compile_definitions(platform_web PRIVATE CROWNLIFT_GL_ES CROWNLIFT_STB_CODECS)
target_compile_options(platform_web PRIVATE -Wno-dollar-in-identifier-extension)  # EM_ASM's $0

include(${CMAKE_SOURCE_DIR}/crownlift_sources.cmake)
add_library(crownlift_engine STATIC ${CROWNLIFT_ENGINE_SOURCES})
target_include_directories(crownlift_engine PUBLIC ${CMAKE_SOURCE_DIR})

# crownlift_add_web_program(name folder): the site's program for the declared
# game name, whose game folder is Files/<folder>/ (crownlift_add_game calls it).
function(crownlift_add_web_program name folder)
  if(NOT EXISTS "${CROWNLIFT_ASSETS}/${folder}")
    message(FATAL_ERROR "CROWNLIFT_ASSETS must name a built Files/ folder holding ${folder}/ "
                        "(got '${CROWNLIFT_ASSETS}')")
  endif()
  add_executable(${name} ${CMAKE_SOURCE_DIR}/shell/main.cpp)
  # wasm-ld, like lld, resolves between archives in any order: no link group.
  target_link_libraries(${name} PRIVATE crownlift_engine ${name}_game platform_web)
  target_compile_definitions(${name} PRIVATE CROWNLIFT_DESKTOP_ID="${name}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CROWNLIFT_SITE_DIR}
                        SUFFIX ".js")
  target_link_options(${name} PRIVATE
    -O2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
    -lopenal -lidbfs.js
    --pre-js ${web_dir}/persist.js
    # The shipped folders only: a player's files in a desktop build's Files/
    # (Setup.ini, Debug.txt, screenshots, nuscores.dat, crash.dat) stay out.
    # (SHELL: keeps each repeated flag with its value: CMake drops repeats.)
    "SHELL:--preload-file ${CROWNLIFT_ASSETS}/Common@/game/Files/Common"
    "SHELL:--preload-file ${CROWNLIFT_ASSETS}/${folder}@/game/Files/${folder}"
    "SHELL:--exclude-file *.dat*" "SHELL:--exclude-file *.tmp-*")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${web_dir}/persist.js)
endfunction()

include(${CMAKE_SOURCE_DIR}/games.cmake)

# The page, written by hand (no minifier here).
add_custom_command(
  OUTPUT ${CROWNLIFT_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/shell.html ${CROWNLIFT_SITE_DIR}/index.html
  DEPENDS ${web_dir}/shell.html)
add_custom_target(web_page ALL DEPENDS ${CROWNLIFT_SITE_DIR}/index.html)

# Emscripten's OpenAL needs a few calls of the shared driver replaced.
set_source_files_properties(${PLATFORM_OPENAL_SOURCES} PROPERTIES
                            COMPILE_OPTIONS "-include;${PLATFORM_OPENAL_FIXES_EMSCRIPTEN}")
