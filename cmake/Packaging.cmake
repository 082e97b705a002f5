# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package of what `cmake --install` puts in place, made with CPack in a build folder:
#
#   cpack -G DEB            (or: cmake --build . --target package)
#
# It installs under /usr; dpkg-shlibdeps reads the program's libraries and turns them into the
# package's dependencies (the Qt libraries among them), and the window's fonts come with it. Its
# version is the project's; its documentation folder holds the copyright file (docs/copyright, in
# Debian's machine-readable format) and CHANGELOG.md as a Debian changelog, compressed as Debian
# compresses it. `cmake --install` installs both too, so that an installed tree and the package
# hold the same files.

set(VIRABEL_PACKAGE virabel)
set(VIRABEL_MAINTAINER "Virabel developers <dev@virabel.invalid>")

if(UNIX AND NOT APPLE)
  include(GNUInstallDirs)
  find_program(VIRABEL_GZIP gzip REQUIRED)
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VIRABEL_PACKAGE})
  # A version without a Debian revision makes a native package, whose changelog is changelog.gz.
  set(changelog ${PROJECT_BINARY_DIR}/changelog)
  virabel_debian_changelog(${changelog} ${VIRABEL_PACKAGE} bookworm "${VIRABEL_MAINTAINER}")
  add_custom_command(OUTPUT ${changelog}.gz
    COMMAND ${VIRABEL_GZIP} -9 -n -k -f ${changelog}
    DEPENDS ${changelog}
    COMMENT "Compressing the package's changelog"
    VERBATIM)
  add_custom_target(package_changelog ALL DEPENDS ${changelog}.gz)
  install(FILES ${changelog}.gz ${PROJECT_SOURCE_DIR}/docs/copyright DESTINATION ${doc_dir})

  # Debian's own stripping also drops the compilers' notes in .comment, which strip keeps.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:virabel>\"
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"objcopy could not drop the .comment section of virabel\")
      endif()
    endif()")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VIRABEL_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Virabel developers")
set(CPACK_PACKAGE_CONTACT "${VIRABEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Italian first names and their story")
# One paragraph, its lines kept short for the package's control file. The program's window is in
# Italian; the package speaks English, as Debian's descriptions do.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Virabel tells you about Italian first names: for each of the 997 names it\n"
  "knows it shows the sex, the origin, how common the name is in Italy, its\n"
  "etymology, what it is famous for and its name day. Its window is small, in\n"
  "Italian, and stays above the others; the program reads and writes no file\n"
  "and uses no network.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package's folders are 755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The package's time stamps are SOURCE_DATE_EPOCH where the packager sets it, and midnight UTC of
# the newest release's date otherwise, so that two packages of one release carry the same ones.
string(REPLACE "-" ";" date "${VIRABEL_RELEASE_DATE}")
list(GET date 0 year)
list(GET date 1 month)
list(GET date 2 day)
# Days since 1970-01-01 of a date of the proleptic Gregorian calendar (H. Hinnant's days_from_civil).
if(month LESS_EQUAL 2)
  math(EXPR year "${year} - 1")
  math(EXPR month "${month} + 9")
else()
  math(EXPR month "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR VIRABEL_RELEASE_EPOCH "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
file(WRITE ${PROJECT_BINARY_DIR}/CPackTimes.cmake
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${VIRABEL_RELEASE_EPOCH})\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackTimes.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program cannot start without: the libraries dpkg-shlibdeps finds, and the fonts of the
# window. Qt's Wayland platform is only wanted in a Wayland session without Xwayland; wherever
# Xwayland runs, the program goes through it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
