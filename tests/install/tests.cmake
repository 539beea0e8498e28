# The release artifacts of scripts/release.sh (dist/), checked and installed:
# the validators and the web zip's limits (release_check), the portable
# folder unpacked and played (folder_e2e), and the package installed with
# apt-get and played by two users (install_e2e, as root). scripts/test.sh
# makes the release before its release pass; each test skips with a line
# saying why when dist/ holds none. CROWNLIFT_RELEASE_TESTS=OFF leaves them out.
option(CROWNLIFT_RELEASE_TESTS "Check and install the release in dist/" ON)
if(CROWNLIFT_RELEASE_TESTS)
  set(dist ${CMAKE_SOURCE_DIR}/dist)
  set(version ${PROJECT_VERSION})
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  add_test(NAME release_check
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/release_check.sh ${dist} ${version}
            ${CMAKE_CURRENT_BINARY_DIR}/release_check)
  add_test(NAME folder_e2e
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/folder_e2e.sh
            ${dist}/crownlift-${version}-linux-x86_64.tar.gz ${CMAKE_CURRENT_BINARY_DIR}/folder_e2e)
  add_test(NAME install_e2e
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/install_e2e.sh
            ${dist}/crownlift_${version}_${arch}.deb ${CMAKE_CURRENT_BINARY_DIR}/install_e2e
            $<TARGET_FILE:score_dump>)
  set_tests_properties(release_check PROPERTIES LABELS release SKIP_RETURN_CODE 77 TIMEOUT 600)
  set_tests_properties(folder_e2e install_e2e PROPERTIES LABELS "e2e;release"
                       SKIP_RETURN_CODE 77 TIMEOUT 1200)
endif()
