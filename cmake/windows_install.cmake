# The Windows install, the folder a player unzips: tavrin.exe, the page,
# the example season in examples/, and the players' readme, the licence,
# the changes and the manual as text files with CR LF line ends, which
# any Windows editor shows as they are. Nothing of a Unix install (manual page, lintian override) is in it.
install(PROGRAMS $<TARGET_FILE:tavrin> DESTINATION .)
install(CODE "set(tavrin_strip \"${tavrin_strip}\")
set(tavrin_installed tavrin.exe)")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_strip.cmake)
install(FILES ${tavrin_examples} DESTINATION examples)
if(TAVRIN_WEB_PAGE)
  install(FILES ${TAVRIN_WEB_PAGE} DESTINATION . RENAME tavrin.html)
endif()

# The texts: each as FROM:TO; the manual is rendered by groff as plain text
# in its Windows form. README.txt is the players' own, naming the version
# and the commit; CHANGES.txt is the changelog told as plain text for
# players (cmake/dos_text.cmake).
configure_file(doc/readme-windows.txt.in readme-windows.txt @ONLY)
find_program(GROFF_PROGRAM groff)
set(tavrin_texts ${PROJECT_BINARY_DIR}/readme-windows.txt:README.txt LICENSE:LICENSE.txt
  doc/changelog:CHANGES.txt)
if(GROFF_PROGRAM)
  list(APPEND tavrin_texts doc/tavrin.1:MANUAL.txt)
else()
  message(STATUS "tavrin: groff not found: MANUAL.txt is left out of the install")
endif()
set(tavrin_text_files)
foreach(text ${tavrin_texts})
  # Split at the last ":", so that FROM may be a path with a drive letter.
  string(REGEX MATCH "^(.*):([^:]*)$" text "${text}")
  set(from ${CMAKE_MATCH_1})
  set(to ${CMAKE_MATCH_2})
  if(NOT IS_ABSOLUTE "${from}")
    set(from ${PROJECT_SOURCE_DIR}/${from})
  endif()
  set(render)
  if(from MATCHES "[.]1$")
    set(render -DGROFF=${GROFF_PROGRAM})
  elseif(to STREQUAL "CHANGES.txt")
    set(render -DCHANGES=1)
  endif()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${to}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${from} -DOUTPUT=${PROJECT_BINARY_DIR}/${to}
      ${render} -P ${CMAKE_CURRENT_LIST_DIR}/dos_text.cmake
    DEPENDS ${from} ${CMAKE_CURRENT_LIST_DIR}/dos_text.cmake VERBATIM)
  list(APPEND tavrin_text_files ${PROJECT_BINARY_DIR}/${to})
endforeach()
add_custom_target(dos_texts ALL DEPENDS ${tavrin_text_files})
install(FILES ${tavrin_text_files} DESTINATION .)
