# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install`
# puts in place; dpkg-shlibdeps finds the libraries it needs.
set(CPACK_PACKAGE_NAME skiagraf)
set(CPACK_PACKAGE_VENDOR "Skiagraf developers")
set(CPACK_PACKAGE_CONTACT "Skiagraf developers <skiagraf@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Design sundials and compute the position of the sun")
set(CPACK_PACKAGE_DESCRIPTION
    "Skiagraf constructs planar and altitude sundials for a site and a year, prints them at true size and saves them as HPGL and DXF; it computes sunrise, sunset, twilight, moon times and the sun's position. German and English.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not name: the fonts the drawings are lettered in, the platform
# plugins of Qt (screen, and offscreen printing from the command line), and Qt's German
# dialog texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
