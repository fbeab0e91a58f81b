# Desktop integration, manual pages, licence and the Debian package
# (scripts/build-deb.sh). HOUSE_APP_ID names both the desktop entry and the
# AppStream component, as software centres expect.
set(HOUSE_HOMEPAGE "https://house-console.invalid" CACHE STRING
    "The project's public address; the AppStream screenshot is its docs/console.png")
set(house_data ${PROJECT_SOURCE_DIR}/data)
set(house_out ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(house_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/house-console)

install(FILES ${house_data}/house-console.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
        RENAME ${HOUSE_APP_ID}.desktop)
install(FILES ${PROJECT_SOURCE_DIR}/src/gui/resources/house-console.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

configure_file(${house_data}/house-console.metainfo.xml.in ${house_out}/${HOUSE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${house_out}/${HOUSE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

set(CPACK_PACKAGE_CONTACT "House Console developers <dev@house-console.invalid>")

# The copyright file carries the licence of LICENSE in the machine-readable
# form: its text indented by one blank, an empty line written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE house_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" house_copyright_line "${house_license}")
set(HOUSE_COPYRIGHT ${CMAKE_MATCH_1})
string(FIND "${house_license}" "Permission is hereby granted" house_grant)
string(SUBSTRING "${house_license}" ${house_grant} -1 house_license_text)
string(STRIP "${house_license_text}" house_license_text)
string(REPLACE "\n\n" "\n.\n" house_license_text "${house_license_text}")
string(REPLACE "\n" "\n " house_license_text " ${house_license_text}")
set(HOUSE_LICENSE_TEXT "${house_license_text}")
configure_file(${house_data}/debian/copyright.in ${house_out}/copyright @ONLY)

# The Debian revision is the changelog's: its latest entry names the
# project's version and the revision of its package.
file(STRINGS ${house_data}/debian/changelog house_changelog_head LIMIT_COUNT 1)
if(NOT house_changelog_head MATCHES "^house-console \\(([^)-]+)-([^)]+)\\)")
  message(FATAL_ERROR "data/debian/changelog does not begin with an entry 'house-console (VERSION-REVISION)'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(WARNING "data/debian/changelog's latest entry is for ${CMAKE_MATCH_1}, not ${PROJECT_VERSION}: "
                  "add an entry for this version")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
configure_file(${house_data}/debian/changelog ${house_out}/changelog.Debian COPYONLY)

# Manual pages and the changelog are compressed as Debian installs them;
# -n keeps names and times out of the files, so a rebuild is the same.
foreach(page house-console.1 house-shell.1)
  configure_file(${house_data}/man/${page} ${house_out}/${page} @ONLY)
endforeach()
find_program(HOUSE_GZIP gzip REQUIRED)
set(house_compressed)
foreach(file house-console.1 house-shell.1 changelog.Debian)
  add_custom_command(OUTPUT ${house_out}/${file}.gz
    COMMAND ${HOUSE_GZIP} -9nkf ${house_out}/${file}
    DEPENDS ${house_out}/${file}
    VERBATIM)
  list(APPEND house_compressed ${house_out}/${file}.gz)
endforeach()
add_custom_target(house_packaging_files ALL DEPENDS ${house_compressed})
install(FILES ${house_out}/house-console.1.gz ${house_out}/house-shell.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${house_out}/copyright ${house_out}/changelog.Debian.gz DESTINATION ${house_docdir})
install(FILES ${house_data}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME house-console)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME house-console)
set(CPACK_PACKAGE_VENDOR "House Console developers")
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
# Svg) and libmosquitto1 (with OpenSSL's libssl3) with their versions. The font and the platform plug-in are only loaded
# at run time, so no link shows them: they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
include(CPack)
