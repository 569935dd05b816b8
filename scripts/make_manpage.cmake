# Writes the manual page of a program from its own --help, so that the two cannot drift, and
# compresses it as Debian wants it (gzip -9n: no name or time inside).
# cmake -DPROGRAM=path -DNAME=zarvenia-tool -DSUMMARY="..." -DVERSION=1.0.5 -DOUT=x.1 -P make_manpage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE code
                ENCODING UTF-8)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${code})")
endif()
# roff: a backslash is written as \e, and a line starting with . or ' would be a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX MATCH "^usage: [^\n]*" usage "${help}")
string(REGEX REPLACE "^usage: [^\n]*\n" "" rest "${help}")
string(REPLACE "usage: " "" usage "${usage}")
set(page ".TH ${NAME} 1 \"\" \"${NAME} ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH SYNOPSIS
.nf
${usage}
.fi
.SH DESCRIPTION
.nf
${rest}.fi
.SH SEE ALSO
.BR zarvenia-editor (1),
.BR zarvenia-player (1),
.BR zarvenia-tool (1)
")
file(WRITE ${OUT} "${page}")
execute_process(COMMAND gzip -9nf ${OUT} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "gzip ${OUT} failed")
endif()
