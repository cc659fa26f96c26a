# Installation under the usual prefix folders and the Debian package.
# The app reads nothing from the source tree at run time: the binary, its launcher entry,
# metainfo and icons are all there is; fonts come from the system (a package dependency).
include(GNUInstallDirs)

set(TWINPLAY_APP_ID app.twinplay.Twinplay)
set(TWINPLAY_HOMEPAGE "https://example.org/twinplay" CACHE STRING
    "Home page named in the metainfo")
set(TWINPLAY_SCREENSHOTS "${TWINPLAY_HOMEPAGE}/screenshots" CACHE STRING
    "Where the metainfo's screenshots (the README's pictures) are published")

configure_file(data/${TWINPLAY_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/data/${TWINPLAY_APP_ID}.metainfo.xml @ONLY)

install(TARGETS twinplay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
set(CPACK_PACKAGE_CONTACT "The Twinplay developers <games@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A swipe maze and a block tower in one casual game app")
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
