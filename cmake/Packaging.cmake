# Desktop integration and the Debian package.
install(FILES ${PROJECT_SOURCE_DIR}/data/house-console.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/gui/resources/house-console.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME house-console)
set(CPACK_PACKAGE_VENDOR "House Console developers")
set(CPACK_PACKAGE_CONTACT "House Console developers <dev@house-console.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop simulator of a home-automation console")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The Qt runtime comes from the shared libraries the binaries link; the font
# and the SVG plug-in are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins, libqt6svg6")
include(CPack)
