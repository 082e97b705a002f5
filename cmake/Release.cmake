# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The releases, read from CHANGELOG.md. The version itself is PROJECT_VERSION; the newest heading of
# CHANGELOG.md must name it, so that a new version cannot go out without its entry. Sets:
#
#   VIRABEL_RELEASE_DATE       the newest release's date, YYYY-MM-DD (the manual page's date)
#   VIRABEL_METAINFO_RELEASES  one AppStream <release> element a release, newest first
#
# and defines virabel_debian_changelog(), which writes the whole file as a Debian changelog.

set(VIRABEL_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${VIRABEL_CHANGELOG})

# CMake lists split at ";" and do not split inside "[...]": keep those three characters out of the
# way while the text is a list of lines.
function(_virabel_changelog_lines out)
  file(READ ${VIRABEL_CHANGELOG} text)
  string(REPLACE ";" "@VIRABEL_SEMICOLON@" text "${text}")
  string(REPLACE "[" "@VIRABEL_OPEN@" text "${text}")
  string(REPLACE "]" "@VIRABEL_CLOSE@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(_virabel_restore_brackets var)
  set(text "${${var}}")
  string(REPLACE "@VIRABEL_SEMICOLON@" ";" text "${text}")
  string(REPLACE "@VIRABEL_OPEN@" "[" text "${text}")
  string(REPLACE "@VIRABEL_CLOSE@" "]" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

set(_virabel_heading "^## ([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")

# The date as a Debian changelog writes it (RFC 5322), at midnight UTC.
function(_virabel_rfc_date out year month day)
  # Sakamoto's day of the week, 0 for Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(_virabel_check_date version year month day)
  if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
    message(FATAL_ERROR "CHANGELOG.md: ${version} has no real date (${year}-${month}-${day})")
  endif()
endfunction()

function(_virabel_read_releases)
  _virabel_changelog_lines(lines)
  set(versions "")
  set(releases "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${_virabel_heading}")
      _virabel_check_date(${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      if(NOT versions)
        set(date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
      endif()
      list(APPEND versions ${CMAKE_MATCH_1})
      string(APPEND releases "\n    <release version=\"${CMAKE_MATCH_1}\" "
                             "date=\"${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}\"/>")
    elseif(line MATCHES "^##")
      message(FATAL_ERROR "CHANGELOG.md: '${line}' is not a heading '## VERSION (YYYY-MM-DD)'")
    endif()
  endforeach()
  if(NOT versions)
    message(FATAL_ERROR "CHANGELOG.md names no release '## VERSION (YYYY-MM-DD)'")
  endif()
  list(GET versions 0 newest)
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGELOG.md's newest release is ${newest}, the project's version is "
                        "${PROJECT_VERSION}: add its entry to CHANGELOG.md")
  endif()
  set(VIRABEL_RELEASE_DATE ${date} PARENT_SCOPE)
  set(VIRABEL_METAINFO_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

_virabel_read_releases()

# virabel_debian_changelog(OUTPUT PACKAGE DISTRIBUTION MAINTAINER) writes CHANGELOG.md as a Debian
# changelog, one entry a release: each list item becomes an item "  * ", its continuation lines
# stay under it, and the item's text is kept as it is, inline code marks aside. The file is only
# rewritten when its text changes.
function(virabel_debian_changelog output package distribution maintainer)
  _virabel_changelog_lines(lines)
  set(text "")
  set(trailer "")
  set(in_release FALSE)
  foreach(line IN LISTS lines)
    string(REPLACE "`" "" line "${line}")
    if(line MATCHES "${_virabel_heading}")
      _virabel_rfc_date(date ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      string(APPEND text "${trailer}${package} (${CMAKE_MATCH_1}) ${distribution}; "
                         "urgency=medium\n\n")
      set(trailer "\n -- ${maintainer}  ${date}\n\n")
      set(in_release TRUE)
    elseif(NOT in_release OR line MATCHES "^[ \t]*$")
      # The file's own header before the first release; blank lines.
    elseif(line MATCHES "^- (.*)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  +(.*)$")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    else()
      string(APPEND text "  ${line}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
  string(APPEND text "${trailer}")
  _virabel_restore_brackets(text)
  file(WRITE ${output}.new "${text}")
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.new)
endfunction()
