# Read by cpack for each package it makes: the .deb also gets the install
# component that belongs to it alone (the lintian override, the
# page's doc-base registration), the .tar.gz its README in its own terms.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_TAVRIN_DEB_ONLY)
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 tavrin_build_dir)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${tavrin_build_dir}" tavrin deb_only /)
endif()
if(CPACK_GENERATOR STREQUAL "TGZ")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 tavrin_build_dir)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${tavrin_build_dir}" tavrin Unspecified / "${tavrin_build_dir}" tavrin tarball_only /)
endif()
