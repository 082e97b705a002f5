# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package of what `cmake --install` puts in place, made with CPack in a build folder:
#
#   cpack -G DEB            (or: cmake --build . --target package)
#
# It installs under /usr; dpkg-shlibdeps reads the program's libraries and turns them into the
# package's dependencies (the Qt libraries among them), and the window's fonts come with it.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME virabel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Virabel developers")
set(CPACK_PACKAGE_CONTACT "Virabel developers <dev@virabel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nomi di persona italiani e la loro storia")
# One paragraph, its lines kept short for the package's control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Virabel racconta i nomi di persona italiani: per ciascuno dei 997 nomi che\n"
  "conosce mostra il sesso, la provenienza, quanto è diffuso in Italia, da dove\n"
  "deriva, per chi è famoso e quando cade l'onomastico. La finestra è piccola e\n"
  "resta sopra le altre; il programma non legge né scrive file e non usa la rete.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
