# The guide's section on shipping a checker in a problem package, done as it
# says: its files laid out and its commands run as written, each in a folder
# of its own, then the program they made run as each testing system runs
# it, its every channel and exit code checked. One system's case per run:
#
#   -DCASE=header|icpc|icpc_build|icpc_interactor|icpc_multi_pass|icpc_multi_pass_build
#          |domjudge|cms_checker|cms_manager
#   -DWORK=      the case's folder, made anew
#   -DSNIPPETS=  the guide's code blocks, as files
#   -DSOURCE=    this project's checkout
#   -DHEADER=    the one header this build made
#   -DCOMPILER=  the C++ compiler, which the guide's commands call g++
cmake_minimum_required(VERSION 3.25)

set(examples ${SOURCE}/examples)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
file(CREATE_LINK ${COMPILER} ${WORK}/bin/g++ SYMBOLIC)
get_filename_component(cmake_dir ${CMAKE_COMMAND} DIRECTORY)
set(ENV{PATH} "${WORK}/bin:${cmake_dir}:$ENV{PATH}")

function(run dir)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${dir} RESULT_VARIABLE code
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT code EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "in ${dir}: ${ARGN}: exit code ${code}, printed:\n${output}")
  endif()
endfunction()

# One of the guide's commands, as a shell runs it in `dir`: it must succeed
# and, as the guide promises of the header, print no warning.
function(run_guide_command dir snippet)
  run(${dir} sh ${SNIPPETS}/${snippet})
endfunction()

# The checker's source as the setter ships it: an example, its include
# made the guide's line for the one header, the convention chosen in the
# source, since no judge's command passes a -D.
function(ship_source example define convention destination)
  file(READ ${SNIPPETS}/include-quelvar-hpp.txt include_line)
  string(STRIP "${include_line}" include_line)
  file(READ ${examples}/${example} text)
  string(REPLACE "#include <quelvar/quelvar.h>" "${include_line}" shipped "${text}")
  if(shipped STREQUAL text)
    message(FATAL_ERROR "${example} does not include the library as expected")
  endif()
  file(WRITE ${destination} "#define ${define} ${convention}\n${shipped}")
endfunction()

# The guide's folder of an ICPC package, made from its drawing: each line of
# the drawing is a folder (NAME/) or a file, indented by two spaces a level.
# Returns the package's output_validator/ folder.
function(lay_out_icpc_package checker_source out_validators)
  file(STRINGS ${SNIPPETS}/icpc-layout.txt lines)
  set(path "")
  set(validators "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^ +" "" entry "${line}")
    string(LENGTH "${line}" length)
    string(LENGTH "${entry}" unindented)
    math(EXPR depth "(${length} - ${unindented}) / 2")
    string(REGEX REPLACE " .*" "" entry "${entry}")
    list(SUBLIST path 0 ${depth} path)
    string(JOIN / parent ${WORK}/package ${path})
    if(entry MATCHES "/$")
      string(REGEX REPLACE "/$" "" folder "${entry}")
      file(MAKE_DIRECTORY ${parent}/${folder})
      list(APPEND path ${folder})
      if(folder STREQUAL "output_validator")
        set(validators ${parent}/${folder})
      endif()
    elseif(entry STREQUAL "quelvar.hpp")
      file(COPY_FILE ${HEADER} ${parent}/${entry})
    elseif(entry MATCHES "\\.cpp$")
      file(COPY_FILE ${checker_source} ${parent}/${entry})
    elseif(NOT entry MATCHES "^data/")
      file(WRITE ${parent}/${entry} "")
    endif()
  endforeach()
  if(validators STREQUAL "")
    message(FATAL_ERROR "the guide's drawing of the package has no output_validator/")
  endif()
  set(${out_validators} ${validators} PARENT_SCOPE)
endfunction()

# The program of output_validator/ as the format's tools make it: each entry
# of the folder is one program, a folder copied whole and built there, with
# the build script it holds, run there, or else by the format's command.
function(build_icpc_program validators out_dir)
  file(GLOB entries ${validators}/*)
  list(LENGTH entries count)
  if(NOT count EQUAL 1 OR NOT IS_DIRECTORY ${entries})
    message(FATAL_ERROR "output_validator/ holds other than one folder: ${entries}")
  endif()
  file(COPY ${entries} DESTINATION ${WORK}/judge)
  get_filename_component(name ${entries} NAME)
  set(dir ${WORK}/judge/${name})
  if(EXISTS ${dir}/build)
    run(${dir} ./build)
  else()
    run_guide_command(${dir} icpc-compile.sh)
  endif()
  if(NOT EXISTS ${dir}/run)
    message(FATAL_ERROR "the build in ${dir} left no program run")
  endif()
  set(${out_dir} ${dir} PARENT_SCOPE)
endfunction()

# The guide's build script, as the setter adds it to the program's folder.
function(add_build_script validators)
  file(GLOB folder LIST_DIRECTORIES true ${validators}/*)
  file(COPY ${SNIPPETS}/build DESTINATION ${folder}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# The example `example`, shipped under `convention` as the checker of a
# package's validator folder, with a build script in the cases whose names
# end in _build, and built as the package format builds it.
function(ship_icpc_program example define convention out_dir)
  ship_source(${example} ${define} ${convention} ${WORK}/checker.cpp)
  lay_out_icpc_package(${WORK}/checker.cpp validators)
  if(CASE MATCHES "_build$")
    add_build_script(${validators})
  endif()
  build_icpc_program(${validators} dir)
  set(${out_dir} ${dir} PARENT_SCOPE)
endfunction()

# What `program` printed on standard output and error, and its exit code,
# byte for byte: each channel through a file, which keeps every byte.
function(expect_run dir expected_out expected_err expected_code)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${dir} RESULT_VARIABLE code
                  OUTPUT_FILE ${dir}/stdout ERROR_FILE ${dir}/stderr)
  file(READ ${dir}/stdout out)
  file(READ ${dir}/stderr err)
  if(NOT out STREQUAL expected_out OR NOT err STREQUAL expected_err OR
     NOT code STREQUAL expected_code)
    message(FATAL_ERROR "${ARGN}: exit code ${code}, standard output [${out}], standard error "
      "[${err}]; expected ${expected_code}, [${expected_out}] and [${expected_err}]")
  endif()
endfunction()

function(expect_file file expected)
  set(found "(none)")
  if(EXISTS ${file})
    file(READ ${file} found)
  endif()
  if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${file} holds [${found}], expected [${expected}]")
  endif()
endfunction()

# An output validator on one of shortest_path's outputs: the output on
# standard input, the verdict in the exit code and the feedback folder.
function(expect_icpc_verdict dir output expected_code expected_message)
  set(sample ${examples}/shortest_path)
  set(feedback ${WORK}/feedback-${output})
  file(MAKE_DIRECTORY ${feedback})
  expect_run(${WORK} "" "" ${expected_code} sh -c "exec \"$0\" \"$@\" < \"${sample}/${output}\""
    ${dir}/run ${sample}/input.txt ${sample}/answer.txt ${feedback})
  expect_file(${feedback}/judgemessage.txt "${expected_message}")
endfunction()

function(expect_icpc_verdicts dir)
  expect_icpc_verdict(${dir} output.txt 42 "ok length 4\n")
  expect_icpc_verdict(${dir} output-longer.txt 43
    "wrong answer the path is 6 long; the shortest is 4\n")
endfunction()

# An interactor against a contestant's program as the format connects them:
# each one's standard output the other's standard input. `feedback` is kept
# from pass to pass, as the format keeps it.
function(expect_interaction interactor contestant input answer feedback expected_code)
  set(pipe ${WORK}/to_interactor)
  file(REMOVE ${pipe})
  run(${WORK} mkfifo ${pipe})
  file(WRITE ${WORK}/input "${input}")
  file(WRITE ${WORK}/answer "${answer}")
  file(MAKE_DIRECTORY ${feedback})
  expect_run(${WORK} "" "" ${expected_code} sh -c "\"$0\" < \"$1\" | \"$2\" input answer \"$3\" > \"$1\""
    ${contestant} ${pipe} ${interactor} ${feedback})
endfunction()

function(build_solution example out_program)
  set(program ${WORK}/solution)
  run(${WORK} ${COMPILER} -std=c++17 -O2 -o ${program} ${examples}/${example})
  set(${out_program} ${program} PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "header")
  # From a checkout: here one whose entries lead to this one's, so that the
  # guide's build folder is the case's own.
  set(checkout ${WORK}/checkout)
  file(MAKE_DIRECTORY ${checkout})
  file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^build")
      file(CREATE_LINK ${SOURCE}/${entry} ${checkout}/${entry} SYMBOLIC)
    endif()
  endforeach()
  execute_process(COMMAND sh ${SNIPPETS}/make-quelvar-hpp.sh WORKING_DIRECTORY ${checkout}
                  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the guide's command failed (${code}):\n${output}")
  endif()
  file(READ ${checkout}/build/quelvar.hpp made)
  file(READ ${HEADER} built)
  if(NOT made STREQUAL built)
    message(FATAL_ERROR "the guide's command made another build/quelvar.hpp than this build's")
  endif()
elseif(CASE MATCHES "^icpc(_build)?$")
  ship_icpc_program(shortest_path/shortest_path.cpp CHECKER_CONVENTION Icpc validator)
  expect_icpc_verdicts(${validator})
elseif(CASE STREQUAL "icpc_interactor")
  ship_icpc_program(guess/guess.cpp GUESS_CONVENTION IcpcInteractive validator)
  build_solution(guess/solution.cpp solution)
  expect_interaction(${validator}/run ${solution} "fixed 700\n" "" ${WORK}/feedback 42)
  expect_file(${WORK}/feedback/judgemessage.txt "ok found 700 in 9 guesses\n")
elseif(CASE MATCHES "^icpc_multi_pass(_build)?$")
  ship_icpc_program(relay/relay.cpp RELAY_CONVENTION IcpcInteractive validator)
  build_solution(relay/solution.cpp solution)
  set(feedback ${WORK}/feedback)
  set(number 123456789012345678)
  expect_interaction(${validator}/run ${solution} "encode ${number}\n" "${number}\n" ${feedback} 42)
  expect_file(${feedback}/nextpass.in "decode bhqodnlfqplkg\n")
  file(READ ${feedback}/nextpass.in next)
  file(REMOVE ${feedback}/nextpass.in)
  expect_interaction(${validator}/run ${solution} "${next}" "${number}\n" ${feedback} 42)
  expect_file(${feedback}/judgemessage.txt "ok note bhqodnlfqplkg\nok ${number}\n")
  expect_file(${feedback}/nextpass.in "(none)")
elseif(CASE STREQUAL "domjudge")
  # The zip's files in one folder: the checker and the header, no other.
  set(dir ${WORK}/zip)
  file(MAKE_DIRECTORY ${dir})
  ship_source(shortest_path/shortest_path.cpp CHECKER_CONVENTION Icpc ${dir}/checker.cpp)
  file(COPY_FILE ${HEADER} ${dir}/quelvar.hpp)
  run_guide_command(${dir} domjudge-compile.sh)
  expect_icpc_verdicts(${dir})
elseif(CASE STREQUAL "cms_checker")
  set(dir ${WORK}/checker)
  file(MAKE_DIRECTORY ${dir})
  ship_source(shortest_path/shortest_path.cpp CHECKER_CONVENTION Cms ${dir}/checker.cpp)
  file(COPY_FILE ${HEADER} ${dir}/quelvar.hpp)
  run_guide_command(${dir} cms-checker.sh)
  set(sample ${examples}/shortest_path)
  expect_run(${dir} "1.0\n" "translate:success\nADMIN_MESSAGE: ok length 4\n" 0
    ${dir}/checker ${sample}/input.txt ${sample}/answer.txt ${sample}/output.txt)
  expect_run(${dir} "0.0\n"
    "translate:wrong\nADMIN_MESSAGE: wrong answer the path is 6 long; the shortest is 4\n" 0
    ${dir}/checker ${sample}/input.txt ${sample}/answer.txt ${sample}/output-longer.txt)
elseif(CASE STREQUAL "cms_manager")
  set(dir ${WORK}/manager)
  file(MAKE_DIRECTORY ${dir})
  ship_source(guess/guess.cpp GUESS_CONVENTION CmsCommunication ${dir}/manager.cpp)
  file(COPY_FILE ${HEADER} ${dir}/quelvar.hpp)
  run_guide_command(${dir} cms-manager.sh)
  build_solution(guess/solution.cpp solution)
  # As CMS's sandbox starts them: the manager with the two named pipes and
  # the input, the contestant's program on the pipes.
  run(${WORK} mkfifo from_user to_user)
  file(WRITE ${WORK}/communicate.sh [=[
"$1" < to_user > from_user &
"$2" from_user to_user < input
code=$?
wait
exit $code
]=])
  file(WRITE ${WORK}/input "fixed 700\n")
  expect_run(${WORK} "1.0\n" "translate:success\nADMIN_MESSAGE: ok found 700 in 9 guesses\n" 0
    sh ${WORK}/communicate.sh ${solution} ${dir}/manager)
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()
