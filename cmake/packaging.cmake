# Install rules and the Debian package: `cmake --install` puts a desktop program in place,
# `cpack` (./bootstrap.sh package) wraps the same tree into a .deb.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS zestawak zestawak-runda zestawak-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
  return() # the Windows installer is packaging/windows/'s
endif()

set(ZESTAWAK_MAINTAINER "Zestawak developers <zestawak@example.org>"
  CACHE STRING "The package's maintainer, as Name <address>")
add_subdirectory(packaging/linux)
# The referee's guide, which the programs' first-start errors point to, and the alias file's
# commented template to copy to ~/.config/zestawak/.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/Pomoc.html DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/aliases.ini
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zestawak)
set(CPACK_PACKAGE_VENDOR "Zestawak developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "re-pairs the latest round of a Scrabble tournament")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A tool for the referee of a Scrabble tournament kept in the tournament\n"
  "manager's Firebird database. It re-pairs the round that the manager pre-seeded\n"
  "by one of four systems (Swiss, halves, Dubov, Danish), decides who starts at\n"
  "each table, moves the bye credit and writes the pairing back into the round's\n"
  "rows in one transaction. The window, zestawak, does it with one button;\n"
  "zestawak-cli does the same from a terminal and pairs rounds given as JSON.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZESTAWAK_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs link come from dpkg-shlibdeps. It cannot see what the client
# library loads at run time: Firebird's engine plugin, which opens a database file without a
# server. (Qt's X11 platform plugin comes with libqt6gui6, which shlibdeps finds.) Nor Qt's
# own Polish translation, which both windows load for the dialogs Qt draws.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, qt6-translations-l10n")

include(CPack)
