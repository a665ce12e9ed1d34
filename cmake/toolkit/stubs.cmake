# Writes the stub table of a program that loads a group of libraries (the
# toolkit, the database) when it first needs them (cmake -P):
#   -DPREFIX=zor_toolkit the table's symbols' prefix; PREFIX_load() loads
#   -DWHAT=display       what the libraries are, for the load's message
#   -DSYMBOLS=list       names, one a line ("#" starts a comment line)
#   -DLIBRARIES=a|b|...  pairs: the name dlopen is given, and the file whose
#                        dynamic symbols tell a function from a variable
#   -DNM=nm -DOUTPUT=file.S
# Each function gets a trampoline that jumps through its slot; a slot first
# leads to the common resolver (resolve.S) with the slot and the table,
# which loads the table's libraries and fills every slot. Each variable (a
# widget class pointer) is a word of the program filled at the same load.
# Every symbol is hidden: the libraries bind to each other, never to these
# stubs.
cmake_minimum_required(VERSION 3.20)

file(STRINGS "${SYMBOLS}" lines REGEX "^[A-Za-z_]")
set(wanted)
foreach(line IN LISTS lines)
  string(STRIP "${line}" name)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${SYMBOLS}: not a symbol name: '${name}'")
  endif()
  list(APPEND wanted ${name})
  set(want_${name} 1)
endforeach()
list(REMOVE_DUPLICATES wanted)

# The first library that defines a name decides its kind, as the load's
# look-up takes the first too.
string(REPLACE "|" ";" LIBRARIES "${LIBRARIES}")
set(sonames)
list(LENGTH LIBRARIES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET LIBRARIES ${i} soname)
  list(GET LIBRARIES ${j} file)
  list(APPEND sonames ${soname})
  execute_process(COMMAND ${NM} -D --defined-only -S "${file}"
    OUTPUT_VARIABLE table RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "${NM} -D ${file}: ${error}")
  endif()
  string(REGEX MATCHALL "[^\n]+" entries "${table}")
  foreach(entry IN LISTS entries)
    # "address [size] type name[@version]"
    if(NOT entry MATCHES "^[0-9a-f]+ (([0-9a-f]+) )?([A-Za-z]) ([A-Za-z_][A-Za-z0-9_]*)")
      continue()
    endif()
    set(name ${CMAKE_MATCH_4})
    if(NOT want_${name} OR DEFINED kind_${name})
      continue()
    endif()
    set(type ${CMAKE_MATCH_3})
    set(size "${CMAKE_MATCH_2}")
    if(type MATCHES "^[TtWi]$")
      set(kind_${name} function)
    elseif(type MATCHES "^[DdBbRrV]$" AND size MATCHES "^0*8$")
      set(kind_${name} data)
    else()
      message(FATAL_ERROR "${name} (${file}): only functions and pointer variables can wait for "
        "the load (type ${type}, size '${size}'); a table of strings has a compile switch "
        "that makes its names literals")
    endif()
  endforeach()
endforeach()

set(functions)
set(variables)
foreach(name IN LISTS wanted)
  if(NOT DEFINED kind_${name})
    message(FATAL_ERROR "${name} of ${SYMBOLS} is in none of the libraries ${sonames}")
  endif()
  if(kind_${name} STREQUAL "function")
    list(APPEND functions ${name})
  else()
    list(APPEND variables ${name})
  endif()
endforeach()

macro(hidden name type)
  string(APPEND text "        .globl ${name}\n        .hidden ${name}\n        .type ${name},@${type}\n")
endmacro()

set(text "# Written by cmake/toolkit/stubs.cmake from ${SYMBOLS}: do not edit.\n")
string(APPEND text "        .section .note.GNU-stack,\"\",@progbits\n\n        .text\n")
set(slots "")
set(index 0)
foreach(name IN LISTS functions)
  math(EXPR offset "${index} * 8")
  string(APPEND text "        .p2align 4\n")
  hidden(${name} function)
  string(APPEND text "${name}:\n        jmp *${PREFIX}_slots+${offset}(%rip)\n"
    ".Llazy_${index}:\n        leaq ${PREFIX}_slots+${offset}(%rip), %r11\n"
    "        leaq ${PREFIX}_table(%rip), %r10\n        jmp zor_stub_resolve\n"
    "        .size ${name},.-${name}\n")
  string(APPEND slots "        .quad .Llazy_${index}\n")
  math(EXPR index "${index} + 1")
endforeach()

string(APPEND text "\n        .data\n        .p2align 3\n")
hidden(${PREFIX}_slots object)
string(APPEND text "${PREFIX}_slots:\n${slots}")
string(APPEND text "        .size ${PREFIX}_slots,.-${PREFIX}_slots\n")

string(APPEND text "\n        .bss\n        .p2align 3\n")
foreach(name IN LISTS variables)
  hidden(${name} object)
  string(APPEND text "${name}:\n        .zero 8\n        .size ${name},8\n")
endforeach()

string(APPEND text "\n        .section .data.rel.ro,\"aw\"\n        .p2align 3\n")
hidden(${PREFIX}_variables object)
string(APPEND text "${PREFIX}_variables:\n")
foreach(name IN LISTS variables)
  string(APPEND text "        .quad ${name}\n")
endforeach()
string(APPEND text "        .quad 0\n        .size ${PREFIX}_variables,.-${PREFIX}_variables\n")

# Names as strings one after another, an empty one at the end.
macro(names label)
  string(APPEND text "\n")
  hidden(${label} object)
  string(APPEND text "${label}:\n")
  foreach(name IN ITEMS ${ARGN})
    string(APPEND text "        .asciz \"${name}\"\n")
  endforeach()
  string(APPEND text "        .byte 0\n        .size ${label},.-${label}\n")
endmacro()
string(APPEND text "\n        .section .rodata\n        .p2align 2\n")
names(${PREFIX}_function_names ${functions})
names(${PREFIX}_variable_names ${variables})
names(${PREFIX}_libraries ${sonames})
string(APPEND text "${PREFIX}_what:\n        .asciz \"${WHAT}\"\n")

# The table the load reads (load.cpp's Zor_stub_table), with its state.
string(APPEND text "\n        .section .data.rel.ro,\"aw\"\n        .p2align 3\n")
hidden(${PREFIX}_table object)
string(APPEND text "${PREFIX}_table:\n")
foreach(part slots function_names variables variable_names libraries what state)
  string(APPEND text "        .quad ${PREFIX}_${part}\n")
endforeach()
string(APPEND text "        .size ${PREFIX}_table,.-${PREFIX}_table\n"
  "\n        .bss\n        .p2align 2\n${PREFIX}_state:\n        .zero 4\n")

# The explicit load, callable from C.
string(APPEND text "\n        .text\n        .p2align 4\n")
hidden(${PREFIX}_load function)
string(APPEND text "${PREFIX}_load:\n        leaq ${PREFIX}_table(%rip), %rdi\n        jmp zor_stub_load\n"
  "        .size ${PREFIX}_load,.-${PREFIX}_load\n")

file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
