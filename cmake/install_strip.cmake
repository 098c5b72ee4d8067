# Strips the installed program when the install asks for it (`cmake
# --install BUILD --strip`, and cpack). A strip that fails fails the
# install: a program left unstripped is not what was asked for.
# Set before: tavrin_strip (the strip program), tavrin_installed (the
# program's path under the install prefix).
if(CMAKE_INSTALL_DO_STRIP)
  if(NOT tavrin_strip)
    message(FATAL_ERROR "tavrin: no strip program was found to strip the installed program")
  endif()
  set(program "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${tavrin_installed}")
  execute_process(COMMAND ${tavrin_strip} ${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tavrin: ${tavrin_strip} failed on ${program}")
  endif()
endif()
