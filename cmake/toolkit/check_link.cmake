# After the link of a program that loads the toolkit late (cmake -P):
#   -DPROGRAM=file -DSONAMES=a|b|... -DFILES=a|b|... -DOBJDUMP=... -DNM=...
# The libraries stay on the link line (the program's archives name them),
# so a name that a stub list lacks would make the linker bind it to its
# library and make that library needed again. That fails the
# build here, naming the missing names; the program is removed, so that
# the next build links it again.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" SONAMES "${SONAMES}")
string(REPLACE "|" ";" FILES "${FILES}")

execute_process(COMMAND ${OBJDUMP} -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
set(needed)
foreach(soname IN LISTS SONAMES)
  string(REPLACE "." "\\." pattern "${soname}")
  if(headers MATCHES "NEEDED +${pattern}\n")
    list(APPEND needed ${soname})
  endif()
endforeach()
if(NOT needed)
  return()
endif()

execute_process(COMMAND ${NM} -D --undefined-only "${PROGRAM}" OUTPUT_VARIABLE undefined)
execute_process(COMMAND ${NM} -D --defined-only ${FILES} OUTPUT_VARIABLE defined)
string(REGEX MATCHALL "[^\n]+" undefined_lines "${undefined}")
set(missing)
foreach(line IN LISTS undefined_lines)
  string(REGEX REPLACE "^.* ([^ @]+)(@.*)?$" "\\1" name "${line}")
  if(defined MATCHES " ${name}(@[^\n]*)?\n")
    list(APPEND missing ${name})
  endif()
endforeach()
file(REMOVE "${PROGRAM}")
message(FATAL_ERROR "${PROGRAM} needs ${needed} at its start: the stub lists of cmake/toolkit/ lack ${missing}")
