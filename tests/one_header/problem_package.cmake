# A problem of the ICPC package format, its output validator shipped as the
# guide tells: the checker and quelvar.hpp in a folder of their own under
# output_validator/, no build script. Built as the format's tools build it,
# every C++ source of the folder compiled together with no include path,
# then run on the sample's answer and on a wrong output.
#
#     cmake -D work=DIR -D header=quelvar.hpp -D examples=DIR -D compiler=g++
#           -P problem_package.cmake
file(REMOVE_RECURSE ${work})
set(problem ${work}/shortest_path)
set(validator ${problem}/output_validator/shortest_path)
file(MAKE_DIRECTORY ${validator} ${problem}/data/sample)

# What the setter puts in the package.
file(READ ${examples}/shortest_path/shortest_path.cpp checker)
string(REPLACE "#include <quelvar/quelvar.h>" "#include \"quelvar.hpp\"" checker "${checker}")
file(WRITE ${validator}/shortest_path.cpp "#define CHECKER_CONVENTION Icpc\n${checker}")
file(COPY_FILE ${header} ${validator}/quelvar.hpp)
file(COPY_FILE ${examples}/shortest_path/input.txt ${problem}/data/sample/1.in)
file(COPY_FILE ${examples}/shortest_path/answer.txt ${problem}/data/sample/1.ans)

# What the judge does with it: each entry of output_validator/ is one
# program; a folder is copied whole and its C++ sources compiled together.
file(GLOB entries ${problem}/output_validator/*)
list(LENGTH entries count)
if(NOT count EQUAL 1 OR NOT IS_DIRECTORY ${entries})
  message(FATAL_ERROR "output_validator/ should hold one folder: ${entries}")
endif()
set(judged ${work}/judge)
file(COPY ${entries} DESTINATION ${judged})
get_filename_component(name ${entries} NAME)
set(program_dir ${judged}/${name})
file(GLOB sources RELATIVE ${program_dir} ${program_dir}/*.cpp ${program_dir}/*.cc
  ${program_dir}/*.cxx ${program_dir}/*.c++)
execute_process(
  COMMAND ${compiler} -g -O2 -std=gnu++23 -static -o run ${sources} -lrt -Wl,--whole-archive
          -lpthread -Wl,--no-whole-archive
  WORKING_DIRECTORY ${program_dir} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "the validator did not build cleanly:\n${out}")
endif()

# validator INPUT ANSWER FEEDBACK_DIR < OUTPUT: 42 and 43, the judge's
# message in judgemessage.txt.
function(judge output code message)
  set(feedback ${work}/feedback-${output})
  file(MAKE_DIRECTORY ${feedback})
  execute_process(COMMAND ${program_dir}/run ${problem}/data/sample/1.in
                          ${problem}/data/sample/1.ans ${feedback}
    INPUT_FILE ${examples}/shortest_path/${output} RESULT_VARIABLE status)
  file(READ ${feedback}/judgemessage.txt said)
  if(NOT status EQUAL code OR NOT said STREQUAL message)
    message(FATAL_ERROR "${output}: exit code ${status}, judgemessage.txt \"${said}\"; "
      "expected ${code} and \"${message}\"")
  endif()
endfunction()
judge(output.txt 42 "ok length 4\n")
judge(output-longer.txt 43 "wrong answer the path is 6 long; the shortest is 4\n")
message(STATUS "the package's validator judged both outputs as the format says")
