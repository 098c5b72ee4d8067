# The install of Linux and other Unix systems, and its packages: the program
# in bin/, its manual page in share/man/man1/, the licence, the changelog,
# a README and the example season in share/doc/tavrin/, and there too the page when
# one is given (a file to open in a browser, as the documents are). `cpack` in the build folder makes a .tar.gz and a .deb.
install(PROGRAMS $<TARGET_FILE:tavrin> DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "set(tavrin_strip \"${tavrin_strip}\")
set(tavrin_installed \"${CMAKE_INSTALL_BINDIR}/tavrin\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_strip.cmake)

find_program(GZIP_PROGRAM gzip)
set(tavrin_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tavrin)
if(GZIP_PROGRAM)
  foreach(page tavrin.1 changelog)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${page}.gz
      COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/doc/${page} > ${PROJECT_BINARY_DIR}/${page}.gz
      DEPENDS ${PROJECT_SOURCE_DIR}/doc/${page} VERBATIM)
  endforeach()
  add_custom_target(compressed_docs ALL
    DEPENDS ${PROJECT_BINARY_DIR}/tavrin.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/tavrin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${tavrin_doc_dir})
else()
  install(FILES doc/tavrin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES doc/changelog DESTINATION ${tavrin_doc_dir})
endif()
install(FILES doc/copyright DESTINATION ${tavrin_doc_dir})
# A short README naming the version and the commit built from: for an
# install, where the program is on the path and man finds its manual (the
# .deb, /usr/local), the component installed_readme; the .tar.gz's own, in
# its terms (bin/tavrin, the manual read by its path), the component
# tarball_only, which cpack's .tar.gz takes in its place
# (package_options.cmake), as the release's does.
configure_file(doc/readme-linux.txt.in README @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/README DESTINATION ${tavrin_doc_dir} COMPONENT installed_readme)
configure_file(doc/readme-tarball.txt.in README-tarball @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/README-tarball DESTINATION ${tavrin_doc_dir} RENAME README
  COMPONENT tarball_only EXCLUDE_FROM_ALL)
install(FILES ${tavrin_examples} DESTINATION ${tavrin_doc_dir}/examples)
if(TAVRIN_WEB_PAGE)
  install(FILES ${TAVRIN_WEB_PAGE} DESTINATION ${tavrin_doc_dir} RENAME tavrin.html)
endif()
# What belongs to the .deb alone: the static program's lintian override,
# which says why it is static (see CONTRIBUTING.md's build notes), and the
# page's registration with doc-base, under the .deb's own paths. Their
# component is left out of a plain install and of the .tar.gz, and cpack
# adds it to the .deb (package_options.cmake).
set(tavrin_deb_only OFF)
if(TAVRIN_STATIC)
  install(FILES doc/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME tavrin COMPONENT deb_only EXCLUDE_FROM_ALL)
  set(tavrin_deb_only ON)
endif()
if(TAVRIN_WEB_PAGE)
  install(FILES doc/doc-base DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base
    RENAME tavrin COMPONENT deb_only EXCLUDE_FROM_ALL)
  set(tavrin_deb_only ON)
endif()

string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" tavrin_platform)
set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VERSION ${TAVRIN_VERSION})
set(CPACK_PACKAGE_FILE_NAME tavrin-${TAVRIN_VERSION}-${tavrin_platform})
set(CPACK_PACKAGE_VENDOR "the tavrin developers")
set(CPACK_PACKAGE_CONTACT "tavrin developers <tavrin@users.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "season report of lap records and setups for a DOS racing simulation")
set(CPACK_PACKAGE_DESCRIPTION "tavrin reads the lap records file and the setup files of a DOS
motor-racing simulation, takes laps entered by hand from tavrin.ini, and
prints one report of the season's 16 circuits for the screen, a file or a
PCL printer.")
set(CPACK_GENERATOR "TGZ;DEB")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# A development build's Version names its commit (deb_version.cmake), and
# so does the .deb's file name here; the release names its files by the
# version alone.
include(${CMAKE_CURRENT_LIST_DIR}/deb_version.cmake)
tavrin_deb_version(CPACK_DEBIAN_PACKAGE_VERSION ${TAVRIN_VERSION} ${TAVRIN_COMMIT_NAME} "${TAVRIN_COMMIT_TIME}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A cross build's toolchain file names Debian's architecture (cmake/).
if(TAVRIN_DEB_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TAVRIN_DEB_ARCHITECTURE})
endif()
set(CPACK_STRIP_FILES ON)
# A dynamically linked program depends on the libraries it links; Debian's
# dpkg-shlibdeps (package dpkg-dev) names their packages.
if(NOT TAVRIN_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_TAVRIN_DEB_ONLY ${tavrin_deb_only})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_options.cmake)
include(CPack)
