# Desktop integration and the Debian package (scripts/build-deb.sh).
install(FILES ${PROJECT_SOURCE_DIR}/data/house-console.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/gui/resources/house-console.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME house-console)
set(CPACK_PACKAGE_VENDOR "House Console developers")
set(CPACK_PACKAGE_CONTACT "House Console developers <dev@house-console.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop simulator of a home-automation console")
set(CPACK_PACKAGE_DESCRIPTION "\
House Console runs the home-automation console of one fixed house: eighteen
rooms with heating and air conditioning, music, fans, computers and coffee
pots, a garage door and a security system. Statements of a small command
language and the console's widgets and dialogs both drive it. The package
also holds house-shell, the same console on standard input and output.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps names the Qt libraries the programs link (Core, Gui, Widgets,
# Svg) with their versions. The font and the platform plug-in are only loaded
# at run time, so no link shows them: they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
include(CPack)
