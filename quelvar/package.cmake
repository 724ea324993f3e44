# What `cmake --install` puts in place: the library, its one public header, a
# CMake package (find_package(quelvar CONFIG)) and a pkg-config file, all of
# it the development package's (component development).
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/quelvar)

install(TARGETS quelvar EXPORT quelvarTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT development)
install(FILES include/quelvar/quelvar.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quelvar
        COMPONENT development)
install(EXPORT quelvarTargets NAMESPACE quelvar:: DESTINATION ${package_dir}
        COMPONENT development)

configure_package_config_file(quelvarConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/quelvarConfig.cmake
  INSTALL_DESTINATION ${package_dir})
# Before 1.0 a minor release may change the interface, so a request for 0.1
# accepts 0.1.x and nothing later.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/quelvarConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/quelvarConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/quelvarConfigVersion.cmake
  DESTINATION ${package_dir} COMPONENT development)

# The pkg-config file finds the prefix from its own place, so that it stays
# right when `cmake --install --prefix` installs elsewhere than configured.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pkgconfig_to_prefix /${pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" pkgconfig_to_prefix "${pkgconfig_to_prefix}")
configure_file(quelvar.pc.in ${CMAKE_CURRENT_BINARY_DIR}/quelvar.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quelvar.pc DESTINATION ${pkgconfig_dir}
        COMPONENT development)
