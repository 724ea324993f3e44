# The Debian packages, made by CPack from what `cmake --install` puts in
# place (README.md gives the command):
#   quelvar         the three programs and quelvar-compare(1)   (component programs)
#   libquelvar-dev  the header, the one header quelvar.hpp, the static
#                   library, the CMake package, the pkg-config file,
#                   quelvar(3) and the guide                    (component development)
# Each carries Debian's copyright file and changelog. The version is
# project()'s (release.cmake holds the changelog to it); the programs'
# dependencies are computed by dpkg-shlibdeps (dpkg-dev) from the programs
# themselves. The development package holds no program to compute them
# from: what it needs is what a verifier built on it links, the C and C++
# libraries' development files, named here.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/gzip.cmake)

set(QUELVAR_PACKAGE_MAINTAINER "QUELVAR developers <quelvar@example.org>"
    CACHE STRING "The Debian packages' maintainer, as name <address>")

set(deb_components development)
set(deb_package_development libquelvar-dev)
if(QUELVAR_BUILD_PROGRAMS)
  list(APPEND deb_components programs)
  set(deb_package_programs quelvar)
endif()

set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${changelog} COPYONLY)
if(QUELVAR_GZIP)
  quelvar_gzip(${changelog})
  add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
  set(changelog ${changelog}.gz)
endif()
foreach(component ${deb_components})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${deb_package_${component}}
          COMPONENT ${component})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/writing-a-verifier.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libquelvar-dev COMPONENT development)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelvar)
set(CPACK_PACKAGE_CONTACT "${QUELVAR_PACKAGE_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${deb_components})
# name_version_architecture.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE quelvar)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Each package's description begins with its own summary line.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_options.cmake)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME quelvar)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION [[
token-by-token answer verifier for programming contests
quelvar-compare compares a contestant's output with the jury's answer as
tokens, in order, with any blanks between them and letters in either case,
and gives one verdict: accepted, wrong answer, wrong output format, or a
failure of the jury's files. quelvar-compare-icpc is the same comparison as
an output validator of the ICPC problem package format (DOMjudge, Kattis),
and quelvar-compare-cms as a checker of CMS.
]])

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libquelvar-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libc6-dev, libstdc++-12-dev | libstdc++-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION [[
library for answer verifiers of programming contests
QUELVAR reads a verifier's command line, opens the test's input, the
contestant's output and the jury's answer as byte streams, and tells the
verdict as the testing system expects: QUELVAR's own convention, the ICPC
problem package format or CMS. A problem in the jury's files is always a
failure, never a verdict on the contestant.
.
This package holds the C++17 header, the static library, the files for
CMake's find_package and for pkg-config, the guide, and quelvar.hpp, the
whole library as one header that a checker shipped in a problem package
includes and is compiled alone.
]])

include(CPack)
