# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Building for Windows (with cmake/windows-toolchain.cmake and a static Qt, see tools/build-windows).
#
# Every program is linked statically, the C and C++ runtimes included: virabel.exe is one file that
# needs no DLL beside Windows' own, and the record-text generator and the tests run under Wine
# during the build without a DLL to find; a release build is stripped. The linker writes no time
# stamp into the program and the compiler no build folder, so that two builds of one source give
# the same bytes.

add_link_options(-static -Wl,--no-insert-timestamp $<$<CONFIG:Release>:-s>)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

# Debian's Qt links no plugin into a program by itself (its enable_skip_plugins patch); a static
# program needs its platform, style and image format plugins linked in.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# What the build runs of its own programs (the record-text generator, the test listings) and the
# tests run under Wine, each in a Wine prefix of its own.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run --template
      ${PROJECT_BINARY_DIR}/wine-template)
endif()
