# Installation under the usual prefix folders and the Debian package.
# The app reads nothing from the source tree at run time: the binary, its manual page,
# launcher entry, metainfo and icons are all there is; fonts come from the system (a
# package dependency).
include(GNUInstallDirs)
# A game's binary goes in games/ (/usr/games in the package, as Debian has it);
# -DTWINPLAY_INSTALL_BINDIR=bin puts it in bin/ instead.
set(TWINPLAY_INSTALL_BINDIR games CACHE PATH "Where the binary goes, under the prefix")

set(TWINPLAY_APP_ID app.twinplay.Twinplay)
# Addresses the metainfo names; none is shipped unless the build is given a real one.
set(TWINPLAY_HOMEPAGE_URL "" CACHE STRING "Home page named in the metainfo (none when empty)")
set(TWINPLAY_SCREENSHOTS_URL "" CACHE STRING
    "Address of the folder where the metainfo's screenshots (the README's pictures) are published (none when empty)")
# The package must name a maintainer; a distribution's packager gives their own.
set(TWINPLAY_PACKAGE_CONTACT "The Twinplay developers <games@example.org>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")

file(READ data/${TWINPLAY_APP_ID}.metainfo.xml metainfo)
if(TWINPLAY_HOMEPAGE_URL STREQUAL "")
  string(REGEX REPLACE "[ ]*<url type=\"homepage\">[^<]*</url>\n" "" metainfo "${metainfo}")
endif()
if(TWINPLAY_SCREENSHOTS_URL STREQUAL "")
  string(REGEX REPLACE "[ ]*<screenshots>.*</screenshots>\n" "" metainfo "${metainfo}")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/data/${TWINPLAY_APP_ID}.metainfo.xml CONTENT "${metainfo}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/${TWINPLAY_APP_ID}.metainfo.xml)

# The manual page comes from the binary's own option table; the changelog (of a native package:
# changelog.gz) and copyright from data/debian.
set(doc ${PROJECT_BINARY_DIR}/doc)
configure_file(data/debian/changelog ${doc}/changelog @ONLY)
configure_file(data/debian/copyright ${doc}/copyright @ONLY)
add_custom_command(OUTPUT ${doc}/twinplay.6.gz ${doc}/changelog.gz
  COMMAND sh -c "\"$1\" --help-man | gzip -9n > \"$2\"" manual $<TARGET_FILE:twinplay> ${doc}/twinplay.6.gz
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" changelog ${doc}/changelog ${doc}/changelog.gz
  DEPENDS twinplay ${doc}/changelog
  COMMENT "Writing the manual page and the Debian changelog" VERBATIM)
add_custom_target(twinplay_docs ALL DEPENDS ${doc}/twinplay.6.gz ${doc}/changelog.gz)

install(TARGETS twinplay RUNTIME DESTINATION ${TWINPLAY_INSTALL_BINDIR})
install(FILES ${doc}/twinplay.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${doc}/copyright ${doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/${TWINPLAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/data/${TWINPLAY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES data/icons/twinplay-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TWINPLAY_APP_ID}.png)
endforeach()
install(FILES data/icons/twinplay.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TWINPLAY_APP_ID}.svg)

set(CPACK_PACKAGE_NAME twinplay)
set(CPACK_PACKAGE_VENDOR "The Twinplay developers")
set(CPACK_PACKAGE_CONTACT "${TWINPLAY_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "swipe maze and block tower, two casual games in one app")
# The long description: CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Twinplay holds two casual games made for touch screens, just as good with the
mouse and the keyboard.

In the swipe maze the ball glides over the path until a wall stops it,
bursting the colour cells it crosses; clear them all and a bigger grid opens.
Points buy ball skins.

In the block tower one to six players take turns on one device, or one plays
against the computer: hold a block until it lifts, slide it out of the tower
and let go. The block that reaches the ground ends the game. Coins buy tower
designs.

Progress, points and coins are saved after every change.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY twinplay)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text is drawn with the system's DejaVu fonts. SDL opens libGL or libEGL at run time, so the
# link alone does not name them; Mesa gives GL drivers where no other is.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
