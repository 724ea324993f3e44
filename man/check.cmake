# Checks one configured manual page, -DPAGE=: groff and man render it
# without a warning (man as lintian runs it, in the C locale and in UTF-8).
# quelvar-compare(1) must also show each of -DPROGRAMS='s command line and
# version exactly as the program's own --help and --version give them, and
# quelvar(3)'s example must build and judge as the page says.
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

# quelvar(3)'s example verifier, the first block of its EXAMPLES, built on
# -DINCLUDE= and -DLIBRARY= with -DCOMPILER= and the library's own -DFLAGS=
# (a sanitized library links only into a sanitized program), must do what
# the page says.
function(check_example)
  file(READ ${PAGE} roff)
  string(REGEX MATCH "\n\\.SH EXAMPLES\n[^\n]*\n(.*)" rest "${roff}")
  string(REGEX MATCH "\n\\.nf\n(.*)" rest "${rest}")
  string(FIND "${CMAKE_MATCH_1}" "\n.fi\n" end)
  string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} source)
  if(source MATCHES "\\\\" OR NOT source MATCHES "ReportVerdict")
    message(FATAL_ERROR "the example of ${PAGE} is not plain C++:\n${source}")
  endif()
  get_filename_component(work ${PAGE} DIRECTORY)
  set(work ${work}/example)
  file(REMOVE_RECURSE ${work})
  file(WRITE ${work}/my_verifier.cpp "${source}\n")
  separate_arguments(flags UNIX_COMMAND "${FLAGS}")
  execute_process(COMMAND ${COMPILER} ${flags} -std=c++17 -Wall -Wextra -Werror -I${INCLUDE}
                          -o my_verifier my_verifier.cpp ${LIBRARY}
                  WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE ${work}/in.txt "")
  file(WRITE ${work}/ans.txt "42\n")
  foreach(case "42;ok 42 \r\n;0" "41;wrong answer expected 42, found 41 \r\n;1")
    list(GET case 0 output)
    list(GET case 1 expected)
    list(GET case 2 expected_code)
    file(WRITE ${work}/out.txt "${output}\n")
    execute_process(COMMAND ${work}/my_verifier in.txt out.txt ans.txt WORKING_DIRECTORY ${work}
                    OUTPUT_FILE ${work}/console RESULT_VARIABLE code)
    # In hex: read as text, the carriage return would be lost.
    file(READ ${work}/console said HEX)
    string(HEX "${expected}" expected)
    if(NOT said STREQUAL expected OR NOT code EQUAL expected_code)
      message(FATAL_ERROR "${PAGE}'s example on ${output}: printed ${said} (in hex), "
                          "exit code ${code}")
    endif()
  endforeach()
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
if(name STREQUAL "quelvar.3")
  check_example()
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
