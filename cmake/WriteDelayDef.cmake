# cmake -DNM=<nm> -DINPUT=<import library> -DOUTPUT=<def file> -DLIBRARY=<dll> -P WriteDelayDef.cmake
# Lists the functions of a MinGW import library as a module-definition file.
execute_process(COMMAND ${NM} -g --defined-only ${INPUT} OUTPUT_VARIABLE symbols
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]+ T _[^\n]+" functions "${symbols}")
set(text "LIBRARY ${LIBRARY}\nEXPORTS\n")
foreach(entry ${functions})
  string(REGEX REPLACE "^[0-9a-f]+ T _" "" name "${entry}")
  string(APPEND text "${name}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
