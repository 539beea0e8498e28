# install.cmake - what `cmake --install BUILD --prefix DIR` puts where, in
# the layout the build was made for (CROWNLIFT_INSTALLED_LAYOUT).
#
# Portable (the default): the program folder, as build/game/ is but without
# a player's files, and a note of what it needs to run:
#   DIR/crownlift  DIR/Files/Common/  DIR/Files/<folder>/  DIR/README.txt
# (<folder>: CROWNLIFT_GAME_FOLDER, from games.cmake: 270)
# Installed (the package build; paths under the prefix, Debian's for a game):
#   games/crownlift                          the program
#   share/games/crownlift/Common/, <folder>/ its images and sounds; the fonts
#                                            are links to the font packages' files
#   share/applications/<id>.desktop          the menu entry (<id>: CROWNLIFT_DESKTOP_ID)
#   share/icons/hicolor/<n>x<n>/apps/<id>.png
#   share/metainfo/<id>.metainfo.xml         for software centres
#   share/man/man6/crownlift.6.gz
#   share/doc/crownlift/copyright, changelog.gz
# scripts/release.sh makes the .deb and the folder's tarball from these.
include(${CMAKE_SOURCE_DIR}/cmake/fonts.cmake)  # CROWNLIFT_FONT_TABLE
set(files_dir ${CROWNLIFT_GAME_DIR}/Files)
# Only what the build made: never a player's Setup.ini, Debug.txt,
# screenshots or nuscores.dat from a run of build/game/.
set(shipped FILES_MATCHING PATTERN "*.png" PATTERN "*.ogg" PATTERN "*.wav")

if(NOT CROWNLIFT_INSTALLED_LAYOUT)
  # scripts/release.sh sets this from the program's own libraries (dpkg-shlibdeps).
  set(CROWNLIFT_RUNTIME_PACKAGES "libsdl2-2.0-0 libopenal1 libvorbisfile3 libfreetype6 libpng16-16 libgl1 libgl1-mesa-dri"
      CACHE STRING "Debian packages the portable folder needs at run time, for its README.txt")
  install(TARGETS crownlift RUNTIME DESTINATION .)
  install(DIRECTORY ${files_dir}/Common ${files_dir}/${CROWNLIFT_GAME_FOLDER} DESTINATION Files ${shipped}
          PATTERN "*.ttf" PATTERN "*.LICENSE.txt")
  configure_file(${CMAKE_SOURCE_DIR}/packaging/README-folder.txt.in
                 ${CMAKE_BINARY_DIR}/packaging/README.txt @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)
  return()
endif()

set(datadir ${CROWNLIFT_INSTALL_DATADIR})
install(TARGETS crownlift RUNTIME DESTINATION ${CROWNLIFT_INSTALL_GAMESDIR})
install(DIRECTORY ${files_dir}/Common ${files_dir}/${CROWNLIFT_GAME_FOLDER} DESTINATION ${datadir} ${shipped})
# Each font is a relative link to its package's file, so it resolves under
# any prefix once installed.
foreach(entry IN LISTS CROWNLIFT_FONT_TABLE)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 source)
  install(CODE "
    set(folder \"\${CMAKE_INSTALL_PREFIX}/${datadir}/Common\")
    file(RELATIVE_PATH target \"\${folder}\" \"${source}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${folder}\")
    message(STATUS \"Linking: \$ENV{DESTDIR}\${folder}/${name}.ttf -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${folder}/${name}.ttf\" SYMBOLIC)")
endforeach()

# The desktop's files, with the names and paths filled in.
set(CROWNLIFT_PROGRAM_PATH ${CMAKE_INSTALL_PREFIX}/${CROWNLIFT_INSTALL_GAMESDIR}/crownlift)
set(CROWNLIFT_DATA_PATH ${CMAKE_INSTALL_PREFIX}/${datadir})
set(CROWNLIFT_SCREENSHOTS https://raw.githubusercontent.com/crownlift/crownlift/main/docs)
set(out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/crownlift.desktop.in
               ${out}/${CROWNLIFT_DESKTOP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in
               ${out}/${CROWNLIFT_DESKTOP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/crownlift.6 ${out}/crownlift.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${out}/copyright @ONLY)
execute_process(COMMAND date -u -R -d "${CROWNLIFT_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE CROWNLIFT_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${out}/changelog @ONLY)
# Debian compresses manual pages and changelogs with gzip -9n (no name, no
# time stamp), so the same sources give the same bytes.
foreach(doc crownlift.6 changelog)
  add_custom_command(OUTPUT ${out}/${doc}.gz
                     COMMAND gzip -9nkf ${out}/${doc}
                     DEPENDS ${out}/${doc}
                     VERBATIM)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${out}/crownlift.6.gz ${out}/changelog.gz)

install(FILES ${out}/${CROWNLIFT_DESKTOP_ID}.desktop DESTINATION share/applications)
install(FILES ${out}/${CROWNLIFT_DESKTOP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${out}/crownlift.6.gz DESTINATION share/man/man6)
install(FILES ${out}/copyright ${out}/changelog.gz DESTINATION share/doc/crownlift)
foreach(size IN LISTS CROWNLIFT_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${CROWNLIFT_DESKTOP_ID}.png)
endforeach()
