# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The tests of the Windows program, built as Windows programs and run under Wine (tools/wine-run,
# the build's CMAKE_CROSSCOMPILING_EMULATOR): every test labelled "unit", and the real program,
# its zip and its installer under Wine in tests/windows/. Included from tests/CMakeLists.txt.

# Qt's offscreen platform on Windows reads its fonts from one folder, not from the system's: the
# Liberation fonts of this machine (in the folder of fonts-liberation2, or of fonts-liberation
# from version 2 on), as Wine sees them. Without a console, Qt writes its messages and QtTest
# its log to the debugger rather than to standard output and error, unless told otherwise.
find_path(VIRABEL_LIBERATION_FONTS LiberationSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND offscreen_environment "QT_QPA_FONTDIR=Z:${VIRABEL_LIBERATION_FONTS}"
     "QT_FORCE_STDERR_LOGGING=1")

foreach(dir table lookup window session a11y)
  add_subdirectory(${dir})
endforeach()

# A static Qt loads no plugin at run time: each widget test has the offscreen platform linked in.
foreach(test Form1Test Form1BehaviourTest NameListModelTest WindowSizeTest FontResolutionTest
             FocusOnActivationTest Form1AccessibleTest RandomSessionTest)
  qt_import_plugins(${test} INCLUDE Qt6::QOffscreenIntegrationPlugin)
endforeach()

add_subdirectory(windows)

# The tests that cannot apply to the Windows program, and why; the configure step lists them,
# and tools/test prints them with the Windows stage's count.
set(left_out
  "window.desktop.*, window.no_window_manager, window.font_scale, window.console|the Linux program under X11 window managers, Wayland compositors and desktop sessions (the Windows program has windows.window)"
  "window.display_failure, window.wayland, display_choice_tests|the choice between X11 and Wayland and its failures, which the Windows program does not make"
  "session.memcheck|valgrind's memcheck, which runs no Windows program"
  "window.theme.*|the dark and high-contrast themes of Linux desktops (Qt's KDE and GTK platform themes)"
  "a11y.tree, a11y.orca|the window read through AT-SPI and Orca: no Windows screen reader runs under Wine"
  "install.*|cmake --install and the Debian package (the Windows program has windows.packages)")
set(listing "")
foreach(entry ${left_out})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 names)
  list(GET fields 1 reason)
  message(STATUS "Left out on Windows: ${names}: ${reason}")
  string(APPEND listing "${names}: ${reason}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/tests-left-out.txt "${listing}")
