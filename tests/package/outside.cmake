# One step of the package tests, chosen by MODE: install the built library
# into a scratch home, or build and run an outside verifier on it the way the
# guide says, with the guide's own files and commands.
#
#   -DMODE=install|find_package|add_subdirectory|pkg_config|version
#   -DHOME_DIR=  the scratch home; the library goes to HOME_DIR/quelvar
#   -DWORK=      the outside project's folder, made anew
#   -DSNIPPETS=  the guide's code blocks, as files
#   -DSOURCE= -DBUILD= -DCONFIG=  this project's checkout, build and config
#   -DCOMPILER= -DGENERATOR= -DVERSION=
cmake_minimum_required(VERSION 3.25)

set(prefix ${HOME_DIR}/quelvar)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${output}")
  endif()
endfunction()

# The guide's shell commands run as written: $HOME is the scratch home, c++
# is the compiler this project was built with, and the outside build treats
# every warning in the library's header as an error.
function(run_guide_commands script)
  file(MAKE_DIRECTORY ${WORK}/bin)
  file(CREATE_LINK ${COMPILER} ${WORK}/bin/c++ SYMBOLIC)
  get_filename_component(cmake_dir ${CMAKE_COMMAND} DIRECTORY)
  set(ENV{HOME} ${HOME_DIR})
  set(ENV{PATH} "${WORK}/bin:${cmake_dir}:$ENV{PATH}")
  set(ENV{CXX} ${COMPILER})
  set(ENV{CXXFLAGS} "-Wall -Wextra -Wpedantic -Werror")
  set(ENV{CMAKE_GENERATOR} ${GENERATOR})
  run(sh ${SNIPPETS}/${script})
endfunction()

# The verifier on one output, byte for byte.
function(expect_verdict program output expected_out expected_code)
  set(files ${WORK}/files)
  file(MAKE_DIRECTORY ${files})
  file(WRITE ${files}/in.txt "")
  file(WRITE ${files}/ans.txt "42\n")
  file(WRITE ${files}/out.txt "${output}")
  # Through a file: execute_process would drop the carriage return.
  execute_process(COMMAND ${program} in.txt out.txt ans.txt WORKING_DIRECTORY ${files}
                  RESULT_VARIABLE code OUTPUT_FILE ${files}/console)
  file(READ ${files}/console out HEX)
  string(HEX "${expected_out}" expected_hex)
  if(NOT out STREQUAL expected_hex OR NOT code EQUAL expected_code)
    message(FATAL_ERROR "${program} on [${output}]: printed ${out} (in hex), exit code ${code}")
  endif()
endfunction()

function(expect_verdicts program)
  expect_verdict(${program} "42\n" "ok 42 \r\n" 0)
  expect_verdict(${program} "41\n" "wrong answer expected 42, found 41 \r\n" 1)
endfunction()

function(fresh_work)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
endfunction()

if(MODE STREQUAL "install")
  set(WORK ${BUILD})
  file(REMOVE_RECURSE ${HOME_DIR})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --config ${CONFIG})
  # The programs go in under their own names, never as a plain compare.
  file(GLOB installed RELATIVE ${prefix}/bin ${prefix}/bin/*)
  list(SORT installed)
  if(NOT installed STREQUAL "quelvar-compare;quelvar-compare-cms;quelvar-compare-icpc")
    message(FATAL_ERROR "installed programs: [${installed}]")
  endif()
  foreach(program ${installed})
    execute_process(COMMAND ${prefix}/bin/${program} --version OUTPUT_VARIABLE said)
    if(NOT said STREQUAL "${program} ${VERSION}\n")
      message(FATAL_ERROR "${program} --version says [${said}]")
    endif()
  endforeach()

elseif(MODE STREQUAL "find_package" OR MODE STREQUAL "add_subdirectory")
  fresh_work()
  if(MODE STREQUAL "find_package")
    file(COPY_FILE ${SNIPPETS}/installed/CMakeLists.txt ${WORK}/CMakeLists.txt)
  else()
    file(COPY_FILE ${SNIPPETS}/embedded/CMakeLists.txt ${WORK}/CMakeLists.txt)
    file(CREATE_LINK ${SOURCE} ${WORK}/quelvar SYMBOLIC)
  endif()
  file(COPY_FILE ${SNIPPETS}/my_verifier.cpp ${WORK}/my_verifier.cpp)
  run_guide_commands(build-with-cmake.sh)
  # A multi-config generator puts it one folder deeper.
  file(GLOB_RECURSE programs ${WORK}/build/my_verifier ${WORK}/build/*/my_verifier)
  list(GET programs 0 program)
  expect_verdicts(${program})

elseif(MODE STREQUAL "pkg_config")
  find_program(pkg_config NAMES pkg-config)
  if(NOT pkg_config)
    message("skipped: no pkg-config")
    return()
  endif()
  fresh_work()
  file(COPY_FILE ${SNIPPETS}/my_verifier.cpp ${WORK}/my_verifier.cpp)
  run_guide_commands(build-with-pkg-config.sh)
  expect_verdicts(${WORK}/my_verifier)
  set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
  execute_process(COMMAND ${pkg_config} --modversion quelvar OUTPUT_VARIABLE version
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT version STREQUAL VERSION)
    message(FATAL_ERROR "pkg-config reports version [${version}], not ${VERSION}")
  endif()

elseif(MODE STREQUAL "version")
  fresh_work()
  string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" major_minor ${VERSION})
  math(EXPR next_minor "${CMAKE_MATCH_2} + 1")
  math(EXPR next_major "${CMAKE_MATCH_1} + 1")
  get_filename_component(pin_project ${CMAKE_CURRENT_LIST_DIR}/pin ABSOLUTE)
  foreach(pin IN ITEMS ${VERSION} ${major_minor}
          "${CMAKE_MATCH_1}.${next_minor}" "${next_major}.0")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${pin_project} -B ${WORK}/${pin}
                            -DCMAKE_PREFIX_PATH=${prefix} -DQUELVAR_PIN=${pin}
                    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(pin STREQUAL VERSION OR pin STREQUAL major_minor)
      if(NOT code EQUAL 0 OR NOT output MATCHES "found quelvar ${VERSION}\n")
        message(FATAL_ERROR "a pin of ${pin} is refused:\n${output}")
      endif()
    elseif(code EQUAL 0 OR NOT output MATCHES "compatible with requested version")
      message(FATAL_ERROR "a pin of ${pin} is not refused for its version:\n${output}")
    endif()
  endforeach()

else()
  message(FATAL_ERROR "no mode ${MODE}")
endif()
