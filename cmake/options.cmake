# Every option of the build, in one place: what README.md lists, with the
# defaults that a build of our own and a project that embeds QUELVAR get.
include_guard(GLOBAL)

set(QUELVAR_BUFFER_SIZE 65536 CACHE STRING "Bytes a stream reads from its file at a time")
option(QUELVAR_BUILD_TESTS "Build the tests" ${PROJECT_IS_TOP_LEVEL})
# A project that embeds the library with add_subdirectory wants the library
# alone: no programs of ours beside its own, nothing of ours in its install.
option(QUELVAR_BUILD_PROGRAMS "Build compare and the example verifiers" ${PROJECT_IS_TOP_LEVEL})
option(QUELVAR_BUILD_FUZZERS "Build the fuzz targets (clang), and nothing else of use" OFF)
# A fuzz build compiles every target for libFuzzer and the sanitizers: what
# it would install is no library for anyone else.
if(QUELVAR_BUILD_FUZZERS)
  set(quelvar_install_default OFF)
else()
  set(quelvar_install_default ${PROJECT_IS_TOP_LEVEL})
endif()
option(QUELVAR_INSTALL "Install the library and its package files" ${quelvar_install_default})
if(QUELVAR_BUILD_FUZZERS AND QUELVAR_INSTALL)
  message(FATAL_ERROR "QUELVAR_BUILD_FUZZERS builds nothing to install: set QUELVAR_INSTALL=OFF")
endif()

# CI makes every warning an error. It sets QUELVAR_WERROR in the
# environment, since it runs the README's build commands exactly as they
# are written there.
if(DEFINED ENV{QUELVAR_WERROR})
  set(quelvar_werror_default "$ENV{QUELVAR_WERROR}")
else()
  set(quelvar_werror_default OFF)
endif()
option(QUELVAR_WERROR "Make every warning of our targets an error" ${quelvar_werror_default})

option(QUELVAR_HARDEN "Build the programs and the code in them with hardening flags" ${PROJECT_IS_TOP_LEVEL})
option(QUELVAR_STATIC_COMPARE "Link the programs statically where the toolchain can" ON)
# Other processors than x86-64 run the word-at-a-time kernels alone; this
# runs them on x86-64 too, so that the test suite can cover them.
option(QUELVAR_PORTABLE_SCAN "Build compare without its SIMD scanning kernels" OFF)
# A cross build finds no GoogleTest for its target system; it can build one
# from the sources instead (Debian's libgtest-dev ships them).
set(QUELVAR_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest sources to build the tests with")
