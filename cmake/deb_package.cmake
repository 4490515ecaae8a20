# The Debian package, made by CPack from the installation rules:
#   cpack -G DEB  (in the build folder)  ->  gridmorph_VERSION_amd64.deb
# scripts/package does it with Debian's build flags in a folder of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridmorph)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the gridmorph developers")
set(CPACK_PACKAGE_CONTACT "${GRIDMORPH_CONTACT}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Stripped, as Debian ships programs.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GRIDMORPH_HOMEPAGE}")
# The libraries the programs link come from dpkg-shlibdeps (zlib and
# minizip for the .xlsx writer among them). xdg-open opens
# the workbook (--open, and the desktop program after saving); the Japanese
# fonts and Qt's own Japanese texts make the window read as it was designed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text data to Excel workbooks with every column as text")
# CPack indents the lines and marks the empty one as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "gridmorph turns one text data file (comma-separated, tab-separated or
fixed-length, in CP932 or UTF-8) into an Excel 97-2003 workbook (.xls) in
which every column was imported as text: leading zeros, long digit strings,
date-like and formula-like texts and Japanese arrive exactly as they stood
in the file. It shapes the first sheet (blank rows and columns before the
data, fitted column widths, an autofilter, the first row frozen) and opens
it in the desktop's spreadsheet program.

The package holds the Qt desktop program (gridmorph) and the converter for
scripts and the command line (gridmorph-convert).")

include(CPack)
