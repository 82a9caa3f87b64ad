# cmake -DPROGRAM=cellblock -DOUTPUT=FILE -P ManualCommands.cmake: writes a help2man include with a
# COMMANDS section holding each subcommand's --help, so the manual page lists every option.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE ".*\nSubcommands:\n" "" listing "${help}")
string(REGEX MATCHALL "(^|\n)  [a-z][a-z-]*" names "${listing}")
set(section "[COMMANDS]\n")
foreach(name ${names})
  string(STRIP "${name}" name)
  execute_process(COMMAND ${PROGRAM} ${name} --help OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  # Backslashes and lines starting with a control character are roff's; escape them.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(APPEND section ".SS \"cellblock ${name}\"\n.nf\n${text}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${section}")
