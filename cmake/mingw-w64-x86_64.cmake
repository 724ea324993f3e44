# Cross-builds the Windows programs with Debian's mingw-w64 compiler
# (g++-mingw-w64-x86-64-posix). When wine is at hand, the tests run under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A verifier is copied onto contest machines on its own: linked statically,
# it imports only the system's DLLs, not the compiler's runtime.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(QUELVAR_WINE wine)
if(QUELVAR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUELVAR_WINE})
endif()
