# Checks one configured manual page, -DPAGE=: groff and man render it
# without a warning (man as lintian runs it, in the C locale and in UTF-8).
# quelvar-compare(1) must also show each of -DPROGRAMS='s command line and
# version exactly as the program's own --help and --version give them.
cmake_minimum_required(VERSION 3.25)

if(NOT GROFF OR NOT MAN)
  message("skipped: no groff or no man")
  return()
endif()

function(expect_silent)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE warnings)
  if(NOT code EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${ARGN} (LC_ALL=$ENV{LC_ALL}) exits with ${code}:\n${warnings}")
  endif()
endfunction()

set(ENV{MANPAGER} cat)
set(ENV{MANWIDTH} 80)
expect_silent(${GROFF} -man -ww -z ${PAGE})
foreach(locale C C.UTF-8)
  set(ENV{LC_ALL} ${locale})
  expect_silent(${MAN} --warnings -l ${PAGE})
  expect_silent(${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE})
endforeach()

get_filename_component(name ${PAGE} NAME)
if(NOT name STREQUAL "quelvar-compare.1")
  return()
endif()
# Wide enough that no synopsis is broken, and plain ASCII.
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rLL=300n ${PAGE}
                OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n *" "\n" text "\n${text}")
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${program} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "^Usage: ([^\n]*)" usage "${help}")
  string(FIND "${text}" "\n${CMAKE_MATCH_1}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no synopsis of [${CMAKE_MATCH_1}], which --help shows")
  endif()
  execute_process(COMMAND ${program} --version OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "[^ ]+\n$" version "${version}")
  string(STRIP "${version}" version)
  string(FIND "${text}" "\nQUELVAR ${version} " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} is not the page of version ${version}")
  endif()
endforeach()
