# The commit a build is made from, which the programs, the page and the
# players' texts name, as TAVRIN_COMMIT_NAME: the one given with
# -DTAVRIN_COMMIT=... (for a source folder that is neither); else the id
# that `git archive` wrote into cmake/archive_commit.txt (an export-subst
# file, see .gitattributes), as in the release's source tarball, also
# when a packager has made the tarball's files a git clone of their own
# (whose HEAD is no commit of tavrin's); else, when the source folder is
# the top of a git clone (where that file holds its placeholder), its HEAD
# at configure time (configure runs again when HEAD moves); else
# "unknown", as for a tar made by hand of a clone's files. Seven hex
# digits cut from the full id, not git's own abbreviation, which grows
# with the clone's objects and follows the reader's core.abbrev: one
# commit, one name, in every clone.
set(TAVRIN_COMMIT "" CACHE STRING "The commit built from, for a source folder that is no git clone")
set(TAVRIN_COMMIT_NAME unknown)
# The commit's time (committer's, seconds since 1970), as
# TAVRIN_COMMIT_TIME, where the commit is read from the tarball's file or
# the clone; empty for -DTAVRIN_COMMIT and "unknown". A development
# build's .deb names it (cmake/deb_version.cmake).
set(TAVRIN_COMMIT_TIME "")
# The full id git archive wrote, and on the next line the commit's time;
# their placeholders elsewhere.
set(archived_length 0)
if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/archive_commit.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/archive_commit.txt archived LIMIT_COUNT 2)
  list(LENGTH archived archived_lines)
  set(archived_time "")
  if(archived_lines EQUAL 2)
    list(GET archived 1 archived_time)
  endif()
  list(GET archived 0 archived)
  if(archived MATCHES "^[0-9a-f]+$")
    string(LENGTH "${archived}" archived_length)
  endif()
endif()
if(TAVRIN_COMMIT)
  if(NOT TAVRIN_COMMIT MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
    message(FATAL_ERROR "tavrin: TAVRIN_COMMIT is no commit id: ${TAVRIN_COMMIT}")
  endif()
  string(SUBSTRING "${TAVRIN_COMMIT}" 0 7 TAVRIN_COMMIT_NAME)
elseif(archived_length EQUAL 40)
  string(SUBSTRING "${archived}" 0 7 TAVRIN_COMMIT_NAME)
  if(archived_time MATCHES "^[0-9]+$")
    set(TAVRIN_COMMIT_TIME ${archived_time})
  endif()
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel HEAD --git-path HEAD --git-path logs/HEAD
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE git_said ERROR_QUIET
      RESULT_VARIABLE git_status OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" git_said "${git_said}")
    list(LENGTH git_said git_lines)
    if(git_status EQUAL 0 AND git_lines EQUAL 4)
      list(GET git_said 0 git_top)
      list(GET git_said 1 git_head)
      file(REAL_PATH "${git_top}" git_top)
      file(REAL_PATH "${PROJECT_SOURCE_DIR}" source_top)
      # A source tarball unpacked inside some other clone is not that clone.
      if(git_top STREQUAL source_top)
        string(SUBSTRING "${git_head}" 0 7 TAVRIN_COMMIT_NAME)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct ${git_head}
          WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE git_time ERROR_QUIET
          RESULT_VARIABLE git_status OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(git_status EQUAL 0 AND git_time MATCHES "^[0-9]+$")
          set(TAVRIN_COMMIT_TIME ${git_time})
        endif()
        foreach(moved 2 3)
          list(GET git_said ${moved} path)
          if(NOT IS_ABSOLUTE "${path}")
            set(path "${PROJECT_SOURCE_DIR}/${path}")
          endif()
          if(EXISTS "${path}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
          endif()
        endforeach()
      endif()
    endif()
  endif()
endif()
message(STATUS "tavrin: built from commit ${TAVRIN_COMMIT_NAME}")
