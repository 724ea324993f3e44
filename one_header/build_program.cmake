# Compiles one program from the one header, as a setter ships it: the
# sources in a folder of their own with quelvar.hpp beside them and no other
# file. Run by quelvar_one_header_program with -D dir, header, sources,
# defines (NAME=VALUE each) and command (a list, @SOURCES@ for the sources).
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(COPY_FILE ${header} ${dir}/quelvar.hpp)

set(prologue "")
foreach(define IN LISTS defines)
  string(REPLACE "=" " " define "${define}")
  string(APPEND prologue "#define ${define}\n")
endforeach()
set(names "")
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  file(READ ${source} text)
  string(REGEX REPLACE "#include <quelvar/[a-z_]+\\.h>" "#include \"quelvar.hpp\"" text "${text}")
  file(WRITE ${dir}/${name} "${prologue}${text}")
  list(APPEND names ${name})
endforeach()

list(TRANSFORM command REPLACE "^@SOURCES@$" "${names}")
execute_process(COMMAND ${command} WORKING_DIRECTORY ${dir}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  string(REPLACE ";" " " shown "${command}")
  message(FATAL_ERROR "in ${dir}: ${shown}\n${out}")
endif()
