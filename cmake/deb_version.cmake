# The Version of the .deb. A release's is its version ("1.2.0"). A
# development build's ("1.2.0~dev") names its commit after the version,
# the commit's time first: "1.2.0~dev+20270102.224612.abc1234", the time
# in UTC, so that apt orders successive development builds as they were
# committed (the commit's time, not the build's, so that two builds of one
# commit are the same bytes) and each of them before the release itself,
# which "~" puts first. A development build whose commit or its time is
# not known (-DTAVRIN_COMMIT, a tar made by hand) keeps the bare version.
#   include(): tavrin_deb_version(OUT VERSION COMMIT_NAME COMMIT_TIME)
#   cmake -DVERSION=... -DCOMMIT=... -DTIME=... -P deb_version.cmake   (says the Version)
function(tavrin_deb_version out version commit time)
  set(deb ${version})
  if(version MATCHES "~dev$" AND commit MATCHES "^[0-9a-f]+$" AND time MATCHES "^[0-9]+$")
    # string(TIMESTAMP) tells the time SOURCE_DATE_EPOCH holds.
    set(had_epoch OFF)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
      set(had_epoch ON)
      set(epoch $ENV{SOURCE_DATE_EPOCH})
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${time})
    string(TIMESTAMP when "%Y%m%d.%H%M%S" UTC)
    if(had_epoch)
      set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    else()
      unset(ENV{SOURCE_DATE_EPOCH})
    endif()
    set(deb "${version}+${when}.${commit}")
  endif()
  set(${out} ${deb} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tavrin_deb_version(deb "${VERSION}" "${COMMIT}" "${TIME}")
  message(NOTICE "${deb}")
endif()
