# The programs, installed as quelvar-compare, quelvar-compare-icpc and
# quelvar-compare-cms. install(TARGETS) cannot rename what it installs, so
# they go as files, and an install that strips (`cmake --install --strip`,
# or CPack's) strips them here as it would a target.
include(GNUInstallDirs)
foreach(program ${compare_programs})
  set(installed quelvar-${program}${CMAKE_EXECUTABLE_SUFFIX})
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME ${installed} COMPONENT programs)
  if(CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${installed}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()" COMPONENT programs)
  endif()
endforeach()
