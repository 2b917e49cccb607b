# Install rules and the Debian package: the binary in bin/, the two data files
# in share/mawqitar/, the man page in share/man/man1/.
include(GNUInstallDirs)

set(MAWQITAR_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/mawqitar)
# The program finds the installed data beside its own bin/ folder, so the same
# binary works from /usr, /usr/local or a package unpacked anywhere.
file(RELATIVE_PATH MAWQITAR_SHARE_FROM_BINARY /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${MAWQITAR_DATA_INSTALL_DIR})
target_compile_definitions(mwq_program PRIVATE MAWQITAR_SHARE_FROM_BINARY="${MAWQITAR_SHARE_FROM_BINARY}")
# The catalogs, in the system's locale folder (/usr/share/locale for the package).
file(RELATIVE_PATH MAWQITAR_LOCALE_FROM_BINARY /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LOCALEDIR})
target_compile_definitions(mwq_places PRIVATE MAWQITAR_LOCALE_FROM_BINARY="${MAWQITAR_LOCALE_FROM_BINARY}")
foreach(lang ${MAWQITAR_LINGUAS})
  install(FILES ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES/mawqitar.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()

install(TARGETS mawqitar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The plugins go where the program looks for them: lib/mawqitar beside bin/.
install(TARGETS ${MAWQITAR_PLUGINS} LIBRARY DESTINATION lib/mawqitar)
install(FILES ${CMAKE_SOURCE_DIR}/data/magmodel.dat ${CMAKE_SOURCE_DIR}/data/worldmap.mwq
              ${CMAKE_SOURCE_DIR}/data/gazetteer.mwg ${CMAKE_SOURCE_DIR}/data/gazetteer.LICENSE
              ${MAWQITAR_COAST_BINARY}
        DESTINATION ${MAWQITAR_DATA_INSTALL_DIR})
# The server as a service, mawqitar@PORT, and nginx's settings for copies behind it.
install(FILES ${CMAKE_SOURCE_DIR}/deploy/systemd/mawqitar@.service DESTINATION lib/systemd/system)
install(FILES ${CMAKE_SOURCE_DIR}/deploy/nginx/mawqitar.conf DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        RENAME nginx.conf)
# Debian policy wants manual pages compressed.
# The page takes its version from project(VERSION).
configure_file(${CMAKE_SOURCE_DIR}/docs/mawqitar.1.in ${CMAKE_BINARY_DIR}/mawqitar.1 @ONLY)
set(MAWQITAR_MAN_GZ ${CMAKE_BINARY_DIR}/mawqitar.1.gz)
add_custom_command(OUTPUT ${MAWQITAR_MAN_GZ}
                   COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/mawqitar.1 > ${MAWQITAR_MAN_GZ}
                   DEPENDS ${CMAKE_BINARY_DIR}/mawqitar.1 VERBATIM)
add_custom_target(mawqitar_man ALL DEPENDS ${MAWQITAR_MAN_GZ})
install(FILES ${MAWQITAR_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's own documentation files, which lintian looks for: the copyright
# file names each part's licence; the font's licence text goes beside it.
install(FILES ${CMAKE_SOURCE_DIR}/cmake/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/src/platform/font8x8.LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(MAWQITAR_CHANGELOG ${CMAKE_BINARY_DIR}/debian-changelog)
file(WRITE ${MAWQITAR_CHANGELOG}
     "mawqitar (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Subcommands for scripts, CSV and JSON timetables, a man page, a package.\n\n"
     " -- Mawqitar developers <mawqitar@example.org>  Tue, 22 Dec 2026 12:00:00 +0000\n")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
                   COMMAND gzip -9 -n -c ${MAWQITAR_CHANGELOG} > ${CMAKE_BINARY_DIR}/changelog.gz
                   DEPENDS ${MAWQITAR_CHANGELOG} VERBATIM)
add_custom_target(mawqitar_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME mawqitar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Mawqitar developers <mawqitar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Islamic prayer times, Qibla and magnetic declination")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Mawqitar computes Islamic prayer times, the Qibla direction, the distance to\n"
       "Makkah and the magnetic declination on an 80 x 25 text screen, with a town\n"
       "atlas, summer-time rules and saved timetables. Its subcommands print the same\n"
       "day and month copies, or CSV and JSON timetables, for scripts.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends holds what the command line needs, its calendar plugin's libical
# with it; the libraries only the full-screen program's plugins load
# (ncursesw, SDL2, libsixel, CUPS) are Recommends, so the subcommands install
# without them. dpkg-shlibdeps is run by cmake/debian_depends.cmake when cpack
# packs, over the built program and plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(MAWQITAR_DEB_RECOMMENDS "cups-client")
set(MAWQITAR_DEB_PROGRAM $<TARGET_FILE:mawqitar>)
set(MAWQITAR_DEB_PLUGINS)
foreach(plugin ${MAWQITAR_PLUGINS})
  if(plugin IN_LIST MAWQITAR_CLI_PLUGINS)
    list(APPEND MAWQITAR_DEB_PROGRAM $<TARGET_FILE:${plugin}>)
  else()
    list(APPEND MAWQITAR_DEB_PLUGINS $<TARGET_FILE:${plugin}>)
  endif()
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/debian_depends_files.cmake
     CONTENT "set(MAWQITAR_DEB_PROGRAM \"${MAWQITAR_DEB_PROGRAM}\")\nset(MAWQITAR_DEB_PLUGINS \"${MAWQITAR_DEB_PLUGINS}\")\nset(MAWQITAR_DEB_RECOMMENDS \"${MAWQITAR_DEB_RECOMMENDS}\")\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/debian_depends_config.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "include(${CMAKE_BINARY_DIR}/debian_depends_files.cmake)\ninclude(${CMAKE_SOURCE_DIR}/cmake/debian_depends.cmake)\n")
set(CPACK_STRIP_FILES ON)
include(CPack)
