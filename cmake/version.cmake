# The version a build names, as TAVRIN_VERSION: the one of the changelog's
# newest entry. A released entry names the project's version ("1.2.0");
# work between releases goes under an entry not yet released, of the
# distribution UNRELEASED, whose version is the coming one with "~dev"
# ("1.2.0~dev"), which Debian orders before the release itself. The
# programs, the packages, the page and the players' texts all say it, so a
# development build is never taken for the release.
set(tavrin_changelog ${PROJECT_SOURCE_DIR}/doc/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tavrin_changelog})
file(STRINGS ${tavrin_changelog} tavrin_newest LIMIT_COUNT 1)
if(NOT tavrin_newest MATCHES "^tavrin \\(([0-9]+\\.[0-9]+\\.[0-9]+)(~dev)?\\) ([A-Za-z-]+)[^A-Za-z-]")
  message(FATAL_ERROR "tavrin: the changelog's newest entry names no version: ${tavrin_newest}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "tavrin: the changelog's newest entry is ${CMAKE_MATCH_1}, the project ${PROJECT_VERSION}")
endif()
# The version and the distribution say the same; the message names the
# change either way, as tools/release.sh --check does.
if(CMAKE_MATCH_2 AND NOT CMAKE_MATCH_3 STREQUAL "UNRELEASED")
  message(FATAL_ERROR "tavrin: the changelog's newest entry, ${CMAKE_MATCH_1}${CMAKE_MATCH_2}, is a development "
    "version but released (${CMAKE_MATCH_3}): to release it, name it ${CMAKE_MATCH_1}; to keep it a development "
    "build, make its distribution UNRELEASED")
elseif(NOT CMAKE_MATCH_2 AND CMAKE_MATCH_3 STREQUAL "UNRELEASED")
  message(FATAL_ERROR "tavrin: the changelog's newest entry, ${CMAKE_MATCH_1}, is not released (UNRELEASED) but "
    "names a release's version: to keep it a development build, name it ${CMAKE_MATCH_1}~dev; to release it, "
    "make its distribution unstable")
endif()
set(TAVRIN_VERSION ${CMAKE_MATCH_1}${CMAKE_MATCH_2})
