# crownlift_add_game(name WEEK week SOURCES source...
#                    [PROGRAM_DIR dir] [ASSETS_TARGET target] [DESKTOP_ID id]
#                    [ASSET_GENERATOR program ASSETS file...])
# declares a game on the engine in one step, for the desktop and the browser
# alike. The game's sources fill the table engine/game.h asks of a game; WEEK
# reaches it as CROWNLIFT_GAME_WEEK and names the game folder, Files/<week,
# 3 digits>/. Targets: <name>_game (the library, for tests) and <name>.
#
# On the desktop the program is left as its own folder, PROGRAM_DIR (the
# current binary folder by default):
#   <name>                  the engine's shell/main.cpp linked with the game
#   Files/Common/           the engine's common assets, copied on every build
#   Files/<week>/           the game's folder; ASSET_GENERATOR, run as
#                           `program <folder>/Files <week>`, writes the ASSETS
#                           there (<week> as the folder is named: "031")
# ASSETS_TARGET names a target that fills the program folder's Files/ by
# itself instead (Crownlift's own game_assets, which makes the common assets).
# DESKTOP_ID (the name by default) becomes the window's class, so a desktop
# entry of that name matches the window.
#
# In the browser build only the game named by CROWNLIFT_WEB_GAME is built, as
# the site: <name>.js, <name>.wasm and <name>.data (CROWNLIFT_ASSETS, the
# Files/ folder of a desktop build, packed) (platform/web/program.cmake).
# crownlift_game_folder(week out): the game folder's name for a week, its last
# three digits ("270", "031"), as the engine's GameFolderName makes it.
function(crownlift_game_folder week out)
  math(EXPR folder "${week} % 1000")
  string(LENGTH "${folder}" digits)
  while(digits LESS 3)
    set(folder "0${folder}")
    string(LENGTH "${folder}" digits)
  endwhile()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

function(crownlift_add_game name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WEEK;ASSET_GENERATOR;PROGRAM_DIR;ASSETS_TARGET;DESKTOP_ID"
                        "SOURCES;ASSETS")
  if(NOT arg_WEEK OR NOT arg_SOURCES)
    message(FATAL_ERROR "crownlift_add_game(${name}): WEEK and SOURCES are required")
  endif()
  if(arg_ASSETS AND NOT arg_ASSET_GENERATOR)
    message(FATAL_ERROR "crownlift_add_game(${name}): ASSETS need an ASSET_GENERATOR")
  endif()
  crownlift_game_folder(${arg_WEEK} folder)

  add_library(${name}_game STATIC ${arg_SOURCES})
  target_include_directories(${name}_game PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name}_game PRIVATE CROWNLIFT_GAME_WEEK=${arg_WEEK})

  if(EMSCRIPTEN)
    if(name STREQUAL CROWNLIFT_WEB_GAME)
      crownlift_add_web_program(${name} ${folder})
    endif()
    return()
  endif()

  set(program_dir ${CMAKE_CURRENT_BINARY_DIR})
  if(arg_PROGRAM_DIR)
    set(program_dir ${arg_PROGRAM_DIR})
  endif()
  add_executable(${name} ${CMAKE_SOURCE_DIR}/shell/main.cpp)
  crownlift_link(${name} ${name}_game platform_sdl)
  set(desktop_id ${name})
  if(arg_DESKTOP_ID)
    set(desktop_id ${arg_DESKTOP_ID})
  endif()
  target_compile_definitions(${name} PRIVATE CROWNLIFT_DESKTOP_ID="${desktop_id}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${program_dir})
  if(arg_ASSETS_TARGET)
    add_dependencies(${name} ${arg_ASSETS_TARGET})
    return()
  endif()

  set(outputs)
  foreach(f IN LISTS arg_ASSETS)
    list(APPEND outputs ${program_dir}/Files/${folder}/${f})
  endforeach()
  if(outputs)
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND ${arg_ASSET_GENERATOR} ${program_dir}/Files ${folder}
      DEPENDS ${arg_ASSET_GENERATOR}
      COMMENT "Making ${name}'s images and sounds"
      VERBATIM)
  endif()
  add_custom_target(${name}_assets ALL
    DEPENDS ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${program_dir}/Files/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CROWNLIFT_GAME_DIR}/Files/Common
            ${program_dir}/Files/Common
    COMMENT "Copying the engine's common assets for ${name}"
    VERBATIM)
  add_dependencies(${name}_assets game_assets)
  add_dependencies(${name} ${name}_assets)
endfunction()
