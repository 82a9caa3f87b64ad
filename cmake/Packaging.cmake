# `cmake --install` and the Debian package (`cpack` in a build folder): both programs under games/, the
# content under share/games/cellblock, a desktop entry, the icon (drawn by scripts/make-icon), a manual
# page made from `cellblock --help` by help2man, and the copyright and changelog Debian wants.
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(doc_dir share/doc/cellblock)

install(TARGETS cellblock cellblock-full RUNTIME DESTINATION ${CELLBLOCK_INSTALL_BINDIR})
# The designers' notes stay in the repository; the game reads none of them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CELLBLOCK_INSTALL_CONTENTDIR}
        PATTERN "*.md" EXCLUDE)
install(FILES ${packaging_dir}/cellblock.desktop DESTINATION share/applications)
install(FILES ${packaging_dir}/cellblock.png DESTINATION share/icons/hicolor/128x128/apps)
install(FILES ${packaging_dir}/copyright DESTINATION ${doc_dir})

# Debian wants the changelog and the manual pages compressed, without a timestamp in the gzip header.
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND gzip -9n < ${packaging_dir}/changelog > ${changelog}
  DEPENDS ${packaging_dir}/changelog VERBATIM)
set(packaging_outputs ${changelog})
install(FILES ${changelog} DESTINATION ${doc_dir})

find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(manual ${PROJECT_BINARY_DIR}/packaging/cellblock.6.gz)
  set(manual_alias ${PROJECT_BINARY_DIR}/packaging/cellblock-full.6.gz)
  # cellblock-full takes the same command line, so its page is the same one.
  set(commands ${PROJECT_BINARY_DIR}/packaging/commands.h2m)
  add_custom_command(OUTPUT ${manual} ${manual_alias}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:cellblock> -DOUTPUT=${commands}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManualCommands.cmake
    COMMAND ${HELP2MAN} --no-info --section=6 --include=${packaging_dir}/cellblock.h2m --include=${commands}
            --output=${PROJECT_BINARY_DIR}/packaging/cellblock.6 $<TARGET_FILE:cellblock>
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/cellblock.6
    COMMAND ${CMAKE_COMMAND} -E create_symlink cellblock.6.gz ${manual_alias}
    DEPENDS cellblock ${packaging_dir}/cellblock.h2m ${PROJECT_SOURCE_DIR}/cmake/ManualCommands.cmake VERBATIM)
  list(APPEND packaging_outputs ${manual} ${manual_alias})
  install(FILES ${manual} ${manual_alias} DESTINATION share/man/man6)
else()
  message(STATUS "help2man not found: no manual page (scripts/install-deps installs it)")
endif()
add_custom_target(cellblock-packaging ALL DEPENDS ${packaging_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cellblock)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Cellblock developers <cellblock@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prison-escape action game")
# One string: CPack writes its line breaks into the control file as they are.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A single-player prison-escape action game seen from above: sneak and fight\n"
  "your way out of a prison over seven missions, with keys, disguises, guards\n"
  "and bosses, a prize wheel and gun selection. It also plays headless from\n"
  "scripts or by an autoplay bot, and checks a level designer's content.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window host draws its texts in DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)
