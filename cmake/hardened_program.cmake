# quelvar_hardened_program(TARGET): every program the project ships reads
# what a contestant's program wrote, which may be made to attack it, so each
# is built alike: the compile flags of quelvar_hardening (stack protectors,
# fortified functions), relocations bound at start-up and then read-only,
# and, with QUELVAR_STATIC_COMPARE, linked statically: as a static PIE
# where the compiler makes position-independent code by default, as
# Debian's does, so that it is loaded at a random address like a dynamic
# program and starts as fast as a static one. A testing system starts a
# checker once for every test of every submission.
include_guard(GLOBAL)

if(QUELVAR_HARDEN AND NOT WIN32 AND NOT MSVC)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,relro,-z,now" QUELVAR_CAN_LINK_RELRO_NOW)
endif()

if(QUELVAR_STATIC_COMPARE)
  include(CheckCXXSourceCompiles)
  if(QUELVAR_HARDEN AND NOT WIN32 AND NOT MSVC)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    check_cxx_source_compiles([[
      #ifndef __PIE__
      #error not position-independent by default
      #endif
      #include <string>
      int main(int argc, char**) { return static_cast<int>(std::string(argc, 'x').size()); }
    ]] QUELVAR_CAN_LINK_STATIC_PIE)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
  endif()
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("int main() { return 0; }" QUELVAR_CAN_LINK_STATIC)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

function(quelvar_hardened_program target)
  target_link_libraries(${target} PRIVATE quelvar_hardening)
  if(QUELVAR_CAN_LINK_RELRO_NOW)
    target_link_options(${target} PRIVATE "LINKER:-z,relro,-z,now")
  endif()
  if(QUELVAR_STATIC_COMPARE AND QUELVAR_CAN_LINK_STATIC_PIE)
    target_link_options(${target} PRIVATE -static-pie)
  elseif(QUELVAR_STATIC_COMPARE AND QUELVAR_CAN_LINK_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
