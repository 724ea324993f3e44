# quelvar_gzip(FILE): FILE.gz, FILE compressed as Debian wants its manual
# pages and changelogs, with gzip -9n: no name and no time stored, so that
# the same source always gives the same bytes.
find_program(QUELVAR_GZIP gzip)

function(quelvar_gzip file)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${QUELVAR_GZIP} -9nkf ${file}
    DEPENDS ${file} VERBATIM)
endfunction()
