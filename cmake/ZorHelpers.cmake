# zor_add_library(name SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
#   One static library per module. The module's public face is its folder
#   include/: code of other modules includes "runtime/zor_dynstring.h",
#   "kex/kex.h" and so on from there. Everything else of the module (sources
#   and private headers, grouped in role sub-folders) is on the include path
#   of the module alone, as "journal/s_journal_internal.h": another module
#   that includes it does not compile.
#   DEPS lists every lower library and package the module uses, in link
#   order (Motif before Xt). They are private: a user of the module sees
#   none of their headers, so an include of a module that is not in its own
#   DEPS fails too. PUBLIC_DEPS names those of DEPS that the module's public
#   headers include; its users see their headers as well.
#   The layering data (cmake/layers.txt) says which DEPS a library may have;
#   the layering test holds every DEPS line and include to it.
#   Tests that look inside a module link name_internals.
#   With ZOR_SHARED_LIBRARIES (the sanitizer build) `name` is a shared
#   library in the build's lib/ folder, so that the ~80 test programs load
#   one copy of each library instead of carrying them all; the programs
#   that ship keep them linked in (zor_link_programs_static).
function(zor_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  if(ZOR_SHARED_LIBRARIES)
    add_library(${name} SHARED ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
    zor_add_static_twin(${name})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
    # An archive is linked only into programs (no shared library of the
    # build takes one: formkit and the toolkit probe compile their own
    # sources), so it is compiled as code of a position-independent program:
    # a global defined in the program is reached directly, not through its
    # address in the global offset table.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIE)
  endif()
  target_include_directories(${name}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dep IN LISTS ARG_PUBLIC_DEPS)
    if(NOT dep IN_LIST ARG_DEPS)
      message(FATAL_ERROR "${name}: PUBLIC_DEPS ${dep} is not in its DEPS")
    endif()
  endforeach()
  # One call per dependency keeps the link order of DEPS whatever the
  # visibility.
  foreach(dep IN LISTS ARG_DEPS)
    if(dep IN_LIST ARG_PUBLIC_DEPS)
      target_link_libraries(${name} PUBLIC ${dep})
    else()
      target_link_libraries(${name} PRIVATE ${dep})
    endif()
  endforeach()
  # The toolkit's resource names as string literals, for the library and
  # every user of its headers: the toolkit's tables of them are variables
  # that a program loading the toolkit late could not bind at its start.
  if(ZOR_LAYER_FLOOR_${name} STREQUAL "x")
    target_compile_definitions(${name} PUBLIC XTSTRINGDEFINES XMSTRINGDEFINES)
  endif()
  add_library(${name}_internals INTERFACE)
  target_include_directories(${name}_internals INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_internals INTERFACE ${name})
  set_property(GLOBAL APPEND PROPERTY ZOR_LIBRARIES ${name})
  set_target_properties(${name} PROPERTIES
    ZOR_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}"
    ZOR_DEPS "${ARG_DEPS}"
    ZOR_PUBLIC_DEPS "${ARG_PUBLIC_DEPS}")
endfunction()

# zor_add_static_twin(name)
#   With shared libraries: name_static, an archive of the same objects (no
#   second compilation), for the programs that ship. At the end of the
#   library's folder it takes over what the folder gave the library (usage
#   requirements, dependencies), with each library it links replaced by that
#   library's archive, so that a program on the archives never loads one of
#   the shared libraries as well: every library's globals and static objects
#   exist once in a process.
function(zor_add_static_twin name)
  add_library(${name}_static STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${name}>)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zor_fill_static_twin ${name})")
endfunction()

# The items of a link list, without the markers of the folder that named
# them ("::@(...)"): zor libraries are found from any folder.
function(zor_link_items out)
  list(FILTER ARGN EXCLUDE REGEX "^::@")
  set(${out} ${ARGN} PARENT_SCOPE)
endfunction()

# Each zor library of the list replaced by its archive.
function(zor_static_items out)
  get_property(libraries GLOBAL PROPERTY ZOR_LIBRARIES)
  set(items)
  foreach(item IN LISTS ARGN)
    if(item IN_LIST libraries)
      list(APPEND items ${item}_static)
    else()
      list(APPEND items ${item})
    endif()
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

function(zor_fill_static_twin name)
  foreach(property
      INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
      INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_FEATURES
      INTERFACE_LINK_OPTIONS INTERFACE_LINK_DIRECTORIES INTERFACE_LINK_DEPENDS)
    get_target_property(value ${name} ${property})
    if(value)
      set_property(TARGET ${name}_static PROPERTY ${property} "${value}")
    endif()
  endforeach()
  get_target_property(all ${name} LINK_LIBRARIES)
  get_target_property(public ${name} INTERFACE_LINK_LIBRARIES)
  foreach(list all public)
    if(NOT ${list})
      set(${list} "")
    endif()
  endforeach()
  zor_link_items(all ${all})
  zor_link_items(public ${public})
  # One call per item keeps the link order.
  foreach(item IN LISTS all)
    zor_static_items(mapped ${item})
    if(item IN_LIST public)
      target_link_libraries(${name}_static PUBLIC ${mapped})
    else()
      target_link_libraries(${name}_static PRIVATE ${mapped})
    endif()
  endforeach()
endfunction()

# zor_link_programs_static(folder ...)
#   The programs of the folders (the deliverables) link the libraries'
#   archives in place of the shared libraries: what ships is one program
#   that needs no library of the build beside it. A program that would
#   reach a shared library all the same (through a library of its own that
#   links one) stops the configuration.
function(zor_link_programs_static)
  if(NOT ZOR_SHARED_LIBRARIES)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY ZOR_LIBRARIES)
  foreach(folder IN LISTS ARGN)
    get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "EXECUTABLE")
        continue()
      endif()
      get_target_property(items ${target} LINK_LIBRARIES)
      if(items)
        # The folders' markers stay, so that the other items are found
        # where the folder named them.
        zor_static_items(items ${items})
        set_property(TARGET ${target} PROPERTY LINK_LIBRARIES "${items}")
      endif()
      zor_check_static_closure(${target} "${items}")
    endforeach()
  endforeach()
endfunction()

# zor_lean_program_start(folder ...)
#   The programs of the folders (the deliverables) start with less of the
#   loader's work: the C++ library linked in (its 3,000 symbol relocations
#   resolved at the link, not looked up at every start, and its pages not
#   mapped beside the program's) and the relative relocations packed, by
#   the GNU linker where the build's linker cannot pack them. Only C
#   libraries are loaded beside these programs (the toolkit, libtiff by
#   dlopen), so no second copy of the C++ library can meet them. The
#   price is that a fix of the C++ library reaches them with their next
#   build. The sanitizer build keeps the shared C++ library, which its
#   run-time libraries expect.
function(zor_lean_program_start)
  if(ZOR_SANITIZE)
    return()
  endif()
  set(options -static-libstdc++ -static-libgcc)
  if(NOT ZOR_PACKED_RELOCATIONS_RUN_${zor_linker_used} AND ZOR_PACKED_RELOCATIONS_RUN_bfd)
    list(APPEND options -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
  endif()
  foreach(folder IN LISTS ARGN)
    get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE ${options})
      endif()
    endforeach()
  endforeach()
endfunction()

# zor_decide_toolkit_delay()
#   Whether the shipped programs load the toolkit (Motif, Xt, Xlib) when
#   the display is first needed, and the database library when a database
#   is first opened, instead of at their start, as the loader would: a
#   batch run that never opens the display nor a database then neither
#   maps nor relocates those libraries and the ones they bring. Only on
#   x86-64 Linux (the stubs are its assembly) and not in the sanitizer
#   build; elsewhere the programs link them as before. Sets
#   ZOR_TOOLKIT_DELAYED and makes the stub tables zor_toolkit_stubs and
#   zor_database_stubs and their load, zor_stub_load (cmake/toolkit/). A
#   macro: the assembler is enabled at the top folder's scope.
macro(zor_decide_toolkit_delay)
  set(ZOR_TOOLKIT_DELAYED OFF)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$"
     AND NOT ZOR_SANITIZE AND CMAKE_OBJDUMP AND CMAKE_NM)
    find_package(X11 REQUIRED)
    find_package(Motif REQUIRED)
    # The library the database link takes (pkg-config's, see d23bs/dblink).
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(ZOR_SQLITE3_FILE QUIET sqlite3)
    find_library(ZOR_SQLITE3_LIBRARY sqlite3 HINTS ${ZOR_SQLITE3_FILE_LIBRARY_DIRS})
    # Motif first: the load's look-ups take the first library that has a name.
    zor_stub_libraries(ZOR_TOOLKIT_LIBRARIES ${MOTIF_LIBRARIES} ${X11_Xt_LIB} ${X11_X11_LIB})
    zor_stub_libraries(ZOR_DATABASE_LIBRARIES ${ZOR_SQLITE3_LIBRARY})
    if(ZOR_TOOLKIT_LIBRARIES AND ZOR_DATABASE_LIBRARIES)
      enable_language(ASM)
      set(ZOR_TOOLKIT_DELAYED ON)
      add_library(zor_stub_load OBJECT ${CMAKE_SOURCE_DIR}/cmake/toolkit/resolve.S
        ${CMAKE_SOURCE_DIR}/cmake/toolkit/load.cpp)
      target_link_libraries(zor_stub_load INTERFACE ${CMAKE_DL_LIBS})
      zor_add_stub_table(zor_toolkit_stubs ${CMAKE_SOURCE_DIR}/cmake/toolkit/symbols.txt zor_toolkit display
        ${ZOR_TOOLKIT_LIBRARIES})
      zor_add_stub_table(zor_database_stubs ${CMAKE_SOURCE_DIR}/cmake/toolkit/database_symbols.txt zor_database
        database ${ZOR_DATABASE_LIBRARIES})
    endif()
  endif()
endmacro()

# zor_stub_libraries(out file ...)
#   "soname;file" pairs of the libraries, or nothing when one has no soname.
function(zor_stub_libraries out)
  set(pairs)
  foreach(file IN LISTS ARGN)
    if(NOT file OR NOT EXISTS "${file}")
      message(STATUS "Loaded at the start: a library to load late was not found (${file})")
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE headers ERROR_QUIET)
    if(NOT headers MATCHES "SONAME +([^ \n]+)")
      message(STATUS "Loaded at the start: ${file} has no soname")
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    list(APPEND pairs ${CMAKE_MATCH_1} ${file})
  endforeach()
  set(${out} ${pairs} PARENT_SCOPE)
endfunction()

# The sonames and the files of "soname;file" pairs, each list joined by "|"
# (a command line of a custom command would split it at ";").
function(zor_stub_split_pairs sonames_out files_out)
  set(sonames)
  set(files)
  while(ARGN)
    list(POP_FRONT ARGN soname file)
    list(APPEND sonames ${soname})
    list(APPEND files ${file})
  endwhile()
  string(REPLACE ";" "|" sonames "${sonames}")
  string(REPLACE ";" "|" files "${files}")
  set(${sonames_out} "${sonames}" PARENT_SCOPE)
  set(${files_out} "${files}" PARENT_SCOPE)
endfunction()

# zor_add_stub_table(name symbols prefix what soname file [soname file ...])
#   An object library: a stub for each name of the list (a trampoline for a
#   function, a word for a variable) and the table that zor_stub_load reads
#   to open the libraries by their sonames in this order; each file tells
#   the functions from the variables. prefix_load() loads; `what` names the
#   libraries in the message when one cannot be loaded. A program links it
#   and zor_stub_load.
function(zor_add_stub_table name symbols prefix what)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/${name}.S)
  string(REPLACE ";" "|" libraries "${ARGN}")
  zor_stub_split_pairs(sonames files ${ARGN})
  string(REPLACE "|" ";" files "${files}")
  add_custom_command(OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -DSYMBOLS=${symbols} -DPREFIX=${prefix} -DWHAT=${what} -DLIBRARIES=${libraries}
            -DNM=${CMAKE_NM} -DOUTPUT=${table} -P ${CMAKE_SOURCE_DIR}/cmake/toolkit/stubs.cmake
    DEPENDS ${symbols} ${files} ${CMAKE_SOURCE_DIR}/cmake/toolkit/stubs.cmake
    COMMENT "stub table ${name}"
    VERBATIM)
  add_library(${name} OBJECT ${table})
endfunction()

# zor_link_toolkit(program [DATABASE])
#   Links the toolkit (and with DATABASE the database library) into a
#   shipped program: their stub tables where they wait for their first
#   use, else the libraries, Motif first and kept (the program itself may
#   call no Motif function, and an as-needed link would drop libXm and let
#   libXt's VendorShell win). With the stubs the libraries the archives
#   name are dropped as not needed, and a check after the link fails the
#   build if one is needed all the same (a name a stub list lacks).
function(zor_link_toolkit program)
  cmake_parse_arguments(ARG "DATABASE" "" "" ${ARGN})
  if(NOT ZOR_TOOLKIT_DELAYED)
    find_package(Motif REQUIRED)
    target_link_libraries(${program} PRIVATE -Wl,--no-as-needed ${MOTIF_LIBRARIES} -Wl,--as-needed)
    return()
  endif()
  set(tables zor_toolkit_stubs)
  set(libraries ${ZOR_TOOLKIT_LIBRARIES})
  if(ARG_DATABASE)
    list(APPEND tables zor_database_stubs)
    list(APPEND libraries ${ZOR_DATABASE_LIBRARIES})
  endif()
  target_link_libraries(${program} PRIVATE -Wl,--as-needed ${tables} zor_stub_load)
  set_property(TARGET ${program} PROPERTY ZOR_TOOLKIT_STUBS ON)
  zor_stub_split_pairs(sonames files ${libraries})
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DSONAMES=${sonames} -DFILES=${files}
            -DOBJDUMP=${CMAKE_OBJDUMP} -DNM=${CMAKE_NM} -P ${CMAKE_SOURCE_DIR}/cmake/toolkit/check_link.cmake
    VERBATIM)
endfunction()

# Fails when a link list reaches a shared zor library through targets.
function(zor_check_static_closure program)
  get_property(libraries GLOBAL PROPERTY ZOR_LIBRARIES)
  set(queue ${ARGN})
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    zor_link_items(item ${item})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT item OR item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item IN_LIST libraries)
      message(FATAL_ERROR "${program} ships and links the shared library ${item}: "
        "it may link the libraries' archives (NAME_static) only")
    endif()
    get_target_property(type ${item} TYPE)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      if(property STREQUAL "LINK_LIBRARIES" AND type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      get_target_property(next ${item} ${property})
      if(next)
        list(APPEND queue ${next})
      endif()
    endforeach()
  endwhile()
endfunction()

# zor_read_layers(file)
#   Reads the layering data: ZOR_LAYER_LIBRARIES (in the file's order),
#   ZOR_LAYER_FOLDER_<library> and ZOR_LAYER_FLOOR_<library> for each, in
#   the caller's scope.
function(zor_read_layers file)
  file(STRINGS ${file} lines REGEX "^[A-Za-z]")
  set(libraries)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(GET fields 0 library)
    list(GET fields 2 floor)
    list(GET fields 3 folder)
    list(APPEND libraries ${library})
    set(ZOR_LAYER_FOLDER_${library} ${folder} PARENT_SCOPE)
    set(ZOR_LAYER_FLOOR_${library} ${floor} PARENT_SCOPE)
  endforeach()
  set(ZOR_LAYER_LIBRARIES ${libraries} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/zor_check_definitions.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/zor_write_targets.cmake)

# zor_write_libraries(file)
#   Writes every library that zor_add_library made, one block each:
#   "library", "folder", "sources", "deps" and "public" lines.
function(zor_write_libraries file)
  get_property(libraries GLOBAL PROPERTY ZOR_LIBRARIES)
  set(text "")
  foreach(library IN LISTS libraries)
    get_target_property(folder ${library} ZOR_FOLDER)
    get_target_property(sources ${library} SOURCES)
    get_target_property(deps ${library} ZOR_DEPS)
    get_target_property(public ${library} ZOR_PUBLIC_DEPS)
    foreach(var sources deps public)
      if(NOT ${var})
        set(${var} "")
      endif()
      string(REPLACE ";" " " ${var} "${${var}}")
    endforeach()
    string(APPEND text "library ${library}\nfolder ${folder}\nsources ${sources}\ndeps ${deps}\npublic ${public}\n\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# zor_add_gtest(name SOURCES ... [DEPS ...] [LABELS ...] [TIMEOUT seconds]
#               [X_SERVERS | OWN_X_SERVERS] [ONE_DISPLAY]
#               [OWN_PROCESS_CASES filter])
#   One GoogleTest program per module. Every test case is a CTest entry of
#   its own ("name.Suite.Case"), run in a process of its own; the cases are
#   listed when CTest runs, not at build time, so that a sanitizer build
#   never runs its programs while building. The program's scratch directory
#   under the build tree is the working directory and TMPDIR, and the shared
#   main gives every case a sub-directory of it with a HOME inside.
#   ZOR_TEST_DATA (from "zor_test_paths.h") is the test's source folder for
#   fixture files; zor_test_paths adds more such paths.
#   Graphical tests take a slot of a pair of test X servers (depth 24 and
#   depth 8) that scripts/test starts, one pair per parallel job: X_SERVERS
#   takes one slot of a pair, OWN_X_SERVERS all of them, for tests that must
#   be alone on their servers (real input through the pointer and keyboard,
#   windows found by name or read back from the screen, selections, grabs,
#   the 8-bit server's colormap). gui::display_for_depth answers the
#   displays of the slot. ONE_DISPLAY: the program's widget layer stays on
#   the display it opened first, so its whole run is one run a depth.
#   OWN_PROCESS_CASES "pattern:pattern...": the cases (a GoogleTest filter)
#   that need a fresh process, run one a process where the others run whole.
include(GoogleTest)
set(ZOR_GTEST_MAIN ${CMAKE_CURRENT_LIST_DIR}/zor_gtest_main.cpp)
set(ZOR_GTEST_MAIN_DIR ${CMAKE_CURRENT_LIST_DIR}/test_main)
# A pair's slots; scripts/test reads it from the cache for the resource
# file it hands CTest.
set(ZOR_X_SLOTS_PER_PAIR 2 CACHE INTERNAL "Graphical tests that can share one pair of test X servers")

# zor_test_paths(target NAME value [NAME value ...])
#   Paths a test program needs at run time (folders of the sources, programs
#   of the build as $<TARGET_FILE:...>): constants `extern const char NAME[]`
#   of "zor_test_paths.h", defined in one small source the build makes for
#   the program. The test objects' compile lines hold no absolute path, so
#   that a checkout in another folder compiles them from the compiler cache.
#   Any program or library of the tests may have them (a helper program, a
#   library of test support: there the header is its own, not its users';
#   a library declares the constants its users read in a header of its own).
function(zor_test_paths target)
  list(LENGTH ARGN count)
  math(EXPR odd "${count} % 2")
  if(odd OR count EQUAL 0)
    message(FATAL_ERROR "zor_test_paths(${target}): NAME value pairs expected")
  endif()
  get_target_property(paths_dir ${target} ZOR_TEST_PATHS_DIR)
  if(NOT paths_dir)
    zor_add_test_paths_source(${target})
  endif()
  set_property(TARGET ${target} APPEND PROPERTY ZOR_TEST_PATHS ${ARGN})
endfunction()

# The target's generated source of its paths and the folder of its
# "zor_test_paths.h"; written at the end of the folder (zor_write_test_paths).
function(zor_add_test_paths_source target)
  set(paths_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.paths)
  set_source_files_properties(${paths_dir}/zor_test_paths.cpp PROPERTIES GENERATED TRUE SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE ${paths_dir}/zor_test_paths.cpp)
  target_include_directories(${target} PRIVATE ${paths_dir})
  set_property(TARGET ${target} PROPERTY ZOR_TEST_PATHS_DIR ${paths_dir})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zor_write_test_paths ${target} [[${paths_dir}]])")
endfunction()

# Run at the end of the folder, once every path of the target is known.
function(zor_write_test_paths target dir)
  get_target_property(paths ${target} ZOR_TEST_PATHS)
  set(header "// Made by the build: where the files of ${target} are.\n#pragma once\n")
  set(source "// Made by the build.\n#include \"zor_test_paths.h\"\n")
  while(paths)
    list(POP_FRONT paths path_name value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(APPEND header "extern const char ${path_name}[];\n")
    string(APPEND source "extern const char ${path_name}[] = \"${value}\";\n")
  endwhile()
  file(GENERATE OUTPUT ${dir}/zor_test_paths.h CONTENT "${header}")
  file(GENERATE OUTPUT ${dir}/zor_test_paths.cpp CONTENT "${source}")
endfunction()

# How the graphical programs run under CTest: "whole" (every case of the
# program in one process, split into shards by their cost), "cases" (each
# case a process of its own) or "both". The normal build runs them whole, the
# sanitizer build, slower, case by case; the other way stays for local use
# (cmake -DZOR_GUI_RUN=cases build/normal).
if(ZOR_SANITIZE)
  set(gui_run_default cases)
else()
  set(gui_run_default whole)
endif()
set(ZOR_GUI_RUN ${gui_run_default} CACHE STRING "How CTest runs the graphical programs: whole, cases or both")
set_property(CACHE ZOR_GUI_RUN PROPERTY STRINGS whole cases both)
if(NOT ZOR_GUI_RUN MATCHES "^(whole|cases|both)$")
  message(FATAL_ERROR "ZOR_GUI_RUN is whole, cases or both, not '${ZOR_GUI_RUN}'")
endif()

# Test sources are compiled without optimisation (the libraries they test
# keep theirs, the sanitizers stay): three quarters of the compile time was
# the tests', for code that runs once.
set(ZOR_TEST_COMPILE_OPTIONS -O0 -g CACHE STRING "Compile options of the test programs' own sources")

# What a graphical case may take, in seconds, unless its program says
# (TIMEOUT): the program's own watchdog ends a case that takes longer, in a
# whole run as in a case's own process. The sanitizers slow a case down
# about twice.
set(ZOR_GUI_CASE_SECONDS 120)
set(ZOR_SANITIZER_SLOWDOWN 2)

# The seconds of the tests of the last full runs (CTest's own cost file,
# shipped: scripts/test puts it where CTest looks when a build has none, so
# that the long tests start first on a fresh clone; scripts/test-costs
# writes it again from a build). A whole run whose cases took longer than
# ZOR_SHARD_SECONDS is split into shards that take about that long each,
# so that no program alone sets the length of the test phase. Programs the
# file does not know run whole, in one shard. GoogleTest deals the cases out
# in turn, so a shard holding a long case runs well past the aim: 40 keeps
# the longest shards near a minute with 8 jobs.
set(ZOR_SHARD_SECONDS 40 CACHE STRING "The seconds a shard of a whole graphical run aims at")
if(ZOR_SANITIZE)
  set(ZOR_TEST_COST_FILE ${CMAKE_SOURCE_DIR}/cmake/test_costs/sanitizer.txt)
else()
  set(ZOR_TEST_COST_FILE ${CMAKE_SOURCE_DIR}/cmake/test_costs/normal.txt)
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZOR_TEST_COST_FILE})
# The seconds of the whole run of each program (the sum of its shards),
# as variables ZOR_WHOLE_SECONDS_<program>. A file that holds a program's
# run in more than one form (whole, once a depth, in shards: an older run's
# times beside the newer) counts the finest form only, not their sum.
if(EXISTS ${ZOR_TEST_COST_FILE})
  file(STRINGS ${ZOR_TEST_COST_FILE} cost_lines REGEX "^[A-Za-z0-9_]+\\.WholeProgram[^ ]* [0-9]+ [0-9.]+$")
  set(cost_programs "")
  foreach(line IN LISTS cost_lines)
    if(line MATCHES "^([A-Za-z0-9_]+)\\.WholeProgram([^ ]*) [0-9]+ ([0-9]+)")
      set(program ${CMAKE_MATCH_1})
      set(seconds ${CMAKE_MATCH_3})
      if(CMAKE_MATCH_2 MATCHES "\\.[0-9]+of[0-9]+$")
        set(form shards)
      elseif(CMAKE_MATCH_2 STREQUAL "")
        set(form whole)
      else()
        set(form depths)
      endif()
      if(NOT DEFINED cost_${form}_${program})
        set(cost_${form}_${program} 0)
      endif()
      math(EXPR cost_${form}_${program} "${cost_${form}_${program}} + ${seconds}")
      list(APPEND cost_programs ${program})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES cost_programs)
  foreach(program IN LISTS cost_programs)
    foreach(form shards depths whole)
      if(DEFINED cost_${form}_${program})
        set(ZOR_WHOLE_SECONDS_${program} ${cost_${form}_${program}})
        break()
      endif()
    endforeach()
  endforeach()
endif()

# The test programs' sources share one precompiled header of GoogleTest and
# the standard headers most of them include: parsing those was about two
# fifths of a test source's compile time. It is made once a build by
# zor_test_pch (a program that is never linked) with the flags every test
# program compiles with; a source that defines a macro those headers read
# gets the headers themselves (the compiler checks and says so).
option(ZOR_TEST_PCH "The test programs compile with a shared precompiled header" ON)
set(ZOR_TEST_PCH_HEADERS
  <gtest/gtest.h> <algorithm> <chrono> <cmath> <cstdint> <cstdio> <cstdlib>
  <cstring> <filesystem> <fstream> <functional> <map> <memory> <set>
  <sstream> <string> <utility> <vector>)
function(zor_use_test_pch target)
  if(NOT ZOR_TEST_PCH)
    return()
  endif()
  if(NOT TARGET zor_test_pch)
    add_executable(zor_test_pch EXCLUDE_FROM_ALL ${ZOR_GTEST_MAIN_DIR}/zor_test_pch.cpp)
    target_compile_options(zor_test_pch PRIVATE ${ZOR_TEST_COMPILE_OPTIONS})
    target_link_libraries(zor_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(zor_test_pch PRIVATE ${ZOR_TEST_PCH_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM zor_test_pch)
endfunction()

function(zor_add_gtest name)
  cmake_parse_arguments(ARG "X_SERVERS;OWN_X_SERVERS;ONE_DISPLAY" "TIMEOUT;OWN_PROCESS_CASES" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ZOR_GTEST_MAIN})
  set_target_properties(${name} PROPERTIES ZOR_TEST_PROGRAM ON)
  target_include_directories(${name} PRIVATE ${ZOR_GTEST_MAIN_DIR})
  target_compile_options(${name} PRIVATE ${ZOR_TEST_COMPILE_OPTIONS})
  zor_use_test_pch(${name})
  # The main hands the folder for screenshots of failed comparisons on to
  # the graphical harness.
  zor_test_paths(${name} ZOR_TEST_DATA ${CMAKE_CURRENT_SOURCE_DIR}
    ZOR_GUI_KEEP_DIR ${CMAKE_BINARY_DIR}/gui-screenshots)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${work})
  set(graphical OFF)
  if(ARG_X_SERVERS OR ARG_OWN_X_SERVERS)
    set(graphical ON)
  endif()
  set(case_args "")
  if(graphical)
    # A graphical case has a deadline of its own (the main's watchdog), and
    # CTest's a little later, for a case that hangs where the watchdog
    # cannot act.
    if(ARG_TIMEOUT)
      set(case_seconds ${ARG_TIMEOUT})
    else()
      set(case_seconds ${ZOR_GUI_CASE_SECONDS})
    endif()
    if(ZOR_SANITIZE)
      math(EXPR case_seconds "${case_seconds} * ${ZOR_SANITIZER_SLOWDOWN}")
    endif()
    set(case_args --zor_case_timeout=${case_seconds})
    math(EXPR ARG_TIMEOUT "${case_seconds} + 30")
    set_target_properties(${name} PROPERTIES ZOR_CASE_ARGS "${case_args}")
    if(ARG_ONE_DISPLAY)
      set_target_properties(${name} PROPERTIES ZOR_ONE_DISPLAY ON)
    endif()
    if(ARG_OWN_PROCESS_CASES)
      set_target_properties(${name} PROPERTIES ZOR_OWN_PROCESS_CASES "${ARG_OWN_PROCESS_CASES}")
    endif()
  elseif(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  # One variable only: gtest_discover_tests splits a list of them.
  set(properties TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "TMPDIR=${work}")
  if(graphical)
    list(APPEND ARG_LABELS x_servers)
    if(ARG_OWN_X_SERVERS)
      list(APPEND properties RESOURCE_GROUPS "x_servers:${ZOR_X_SLOTS_PER_PAIR}")
    else()
      list(APPEND properties RESOURCE_GROUPS "x_servers:1")
    endif()
  endif()
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(NOT graphical OR NOT ZOR_GUI_RUN STREQUAL "whole")
    gtest_discover_tests(${name}
      TEST_PREFIX "${name}."
      EXTRA_ARGS ${case_args}
      WORKING_DIRECTORY ${work}
      PROPERTIES ${properties}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120)
  elseif(ARG_OWN_PROCESS_CASES)
    # Cases that need a process of their own still run one a process.
    gtest_discover_tests(${name}
      TEST_PREFIX "${name}."
      TEST_FILTER "${ARG_OWN_PROCESS_CASES}"
      EXTRA_ARGS ${case_args}
      WORKING_DIRECTORY ${work}
      PROPERTIES ${properties}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120)
  endif()
  # Every graphical program is run whole as well (zor_add_whole_run).
  if(graphical AND NOT ZOR_GUI_RUN STREQUAL "cases")
    zor_add_whole_run(${name})
  endif()
endfunction()

# zor_add_whole_run(name)
#   The test program `name` run whole, every case in one process
#   ("name.WholeProgram"), on a pair of test X servers of its own: a case
#   that leaves the display, the schema or the process otherwise than it
#   found them
#   fails a later one here, where one case a process would not show it.
#   Leaks are looked for in the runs of one case a process; here the
#   toolkit's per-display objects that later cases replace would add up.
#   A program whose whole run took longer than ZOR_SHARD_SECONDS (the cost
#   file) runs as shards, "name.WholeProgram.1of4" and so on: each a
#   process that runs every fourth case (GoogleTest's sharding).
#   The sanitizer build runs the cases of a non-graphical program one a
#   process only, and a graphical program whole only where ZOR_GUI_RUN says
#   so: slowed down, the real input of some cases comes before the dialog
#   waiting for it.
#   Graphical programs get it from zor_add_gtest; a second call adds nothing.
function(zor_add_whole_run name)
  get_target_property(added ${name} ZOR_WHOLE_RUN)
  if(added)
    return()
  endif()
  # Graphical programs carry their cases' deadline.
  get_target_property(case_args ${name} ZOR_CASE_ARGS)
  if(case_args)
    if(ZOR_GUI_RUN STREQUAL "cases")
      return()
    endif()
  else()
    set(case_args "")
    if(ZOR_SANITIZE)
      return()
    endif()
  endif()
  set_target_properties(${name} PROPERTIES ZOR_WHOLE_RUN ON)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  # A program whose widget layer keeps the display it opened first for the
  # rest of the process (ONE_DISPLAY) skips the cases of the other depth in
  # one process: it runs whole once a depth, the cases of depth 8 (named
  # ".../Depth8" or ".../depth8") in one run, all others in the other.
  # The cases that need a process of their own (OWN_PROCESS_CASES) are left
  # out: they run one a process.
  get_target_property(one_display ${name} ZOR_ONE_DISPLAY)
  get_target_property(own_process ${name} ZOR_OWN_PROCESS_CASES)
  set(excluded "")
  if(own_process)
    set(excluded "${own_process}")
  endif()
  if(one_display)
    set(variants depth24 depth8)
    if(excluded)
      set(filter_depth24 "--gtest_filter=-*/?epth8:${excluded}")
      set(filter_depth8 "--gtest_filter=*/?epth8-${excluded}")
    else()
      set(filter_depth24 "--gtest_filter=-*/?epth8")
      set(filter_depth8 "--gtest_filter=*/?epth8")
    endif()
  else()
    set(variants whole)
    set(filter_whole "")
    if(excluded)
      set(filter_whole "--gtest_filter=-${excluded}")
    endif()
  endif()
  list(LENGTH variants variant_count)
  set(shards 1)
  set(seconds 0)
  if(DEFINED ZOR_WHOLE_SECONDS_${name})
    math(EXPR seconds "${ZOR_WHOLE_SECONDS_${name}} / ${variant_count}")
    math(EXPR shards "(${seconds} + ${ZOR_SHARD_SECONDS} - 1) / ${ZOR_SHARD_SECONDS}")
    if(shards LESS 1)
      set(shards 1)
    endif()
  endif()
  math(EXPR cost "${seconds} / ${shards}")
  foreach(variant IN LISTS variants)
    set(base ${name}.WholeProgram)
    if(one_display)
      set(base ${base}.${variant})
    endif()
    foreach(shard RANGE 1 ${shards})
      set(environment "TMPDIR=${work};LSAN_OPTIONS=detect_leaks=0")
      if(shards EQUAL 1)
        set(test ${base})
      else()
        set(test ${base}.${shard}of${shards})
        math(EXPR index "${shard} - 1")
        list(APPEND environment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
      endif()
      add_test(NAME ${test} COMMAND ${name} ${case_args} ${filter_${variant}} WORKING_DIRECTORY ${work})
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "${environment}" TIMEOUT 1800 COST ${cost}
        RESOURCE_GROUPS "x_servers:${ZOR_X_SLOTS_PER_PAIR}" LABELS x_servers)
    endforeach()
  endforeach()
endfunction()

# zor_add_fuzz_target(name SOURCES ... [COVERED ...] [INCLUDES ...]
#                     [DEFINITIONS ...] [DEPS ...] [SEEDS path ...]
#                     [SEEDS_WRITTEN_BY program gtest-filter variable])
#   A libFuzzer target: SOURCES hold its LLVMFuzzerTestOneInput (and
#   LLVMFuzzerInitialize, if any). With clang, `name` is the fuzzer: SOURCES
#   and COVERED (the readers' own sources, compiled in so that the fuzzer
#   sees their coverage) linked with DEPS; INCLUDES are the folders of their
#   private headers and DEFINITIONS their compile definitions, for both
#   programs. In the normal build, `name_replay` compiles what the fuzzer
#   compiles, SOURCES and COVERED with the same folders and definitions, and
#   links it with the same DEPS, with a main that hands the target each seed
#   once; CTest runs it on its seeds ("name_replay"), so that a target that
#   no longer builds, or that a seed stops, fails the normal suite. Replays
#   whose COVERED, INCLUDES, DEFINITIONS and DEPS are the same share one
#   compilation of COVERED. The seeds are the files and folders SEEDS names,
#   or those the test program writes into the folder the environment
#   variable names while it runs the cases of the filter (a test of its
#   own, "name_replay.seeds", before the replay).
set(ZOR_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/zor_fuzz_replay_main.cpp)
function(zor_add_fuzz_target name)
  cmake_parse_arguments(ARG "" ""
    "SOURCES;COVERED;INCLUDES;DEFINITIONS;DEPS;SEEDS;SEEDS_WRITTEN_BY" ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${ARG_SOURCES} ${ARG_COVERED})
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  endif()
  # The replays are a check of the normal build: under the sanitizers the
  # fuzzers themselves run.
  if(NOT ZOR_TESTS OR ZOR_SANITIZE)
    return()
  endif()
  set(covered_objects "")
  if(ARG_COVERED)
    # The key names the checkout's folders by their place in it: the
    # target's name is in its objects' paths, which the compiler cache
    # hashes (split debug information), so that a key holding the
    # checkout's own folder would miss the cache in every other checkout.
    list(TRANSFORM ARG_COVERED PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]" OUTPUT_VARIABLE covered_paths)
    set(key "${covered_paths}|${ARG_INCLUDES}|${ARG_DEFINITIONS}|${ARG_DEPS}")
    string(REPLACE "${CMAKE_BINARY_DIR}/" "<build>/" key "${key}")
    string(REPLACE "${CMAKE_SOURCE_DIR}/" "<source>/" key "${key}")
    string(SHA1 key "${key}")
    string(SUBSTRING "${key}" 0 12 key)
    set(covered zor_fuzz_covered_${key})
    if(NOT TARGET ${covered})
      add_library(${covered} OBJECT ${ARG_COVERED})
      target_compile_options(${covered} PRIVATE ${ZOR_TEST_COMPILE_OPTIONS})
      target_include_directories(${covered} PRIVATE ${ARG_INCLUDES})
      target_compile_definitions(${covered} PRIVATE ${ARG_DEFINITIONS})
      # For the folders and definitions that DEPS hand on; nothing is linked.
      target_link_libraries(${covered} PRIVATE ${ARG_DEPS})
    endif()
    set(covered_objects $<TARGET_OBJECTS:${covered}>)
  endif()
  add_executable(${name}_replay ${ARG_SOURCES} ${covered_objects} ${ZOR_FUZZ_REPLAY_MAIN})
  set_target_properties(${name}_replay PROPERTIES ZOR_TEST_PROGRAM ON)
  target_compile_options(${name}_replay PRIVATE ${ZOR_TEST_COMPILE_OPTIONS})
  target_include_directories(${name}_replay PRIVATE ${ARG_INCLUDES})
  target_compile_definitions(${name}_replay PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_replay.work)
  file(MAKE_DIRECTORY ${work}/home)
  set(environment "TMPDIR=${work};HOME=${work}/home")
  set(seeds ${ARG_SEEDS})
  if(ARG_SEEDS_WRITTEN_BY)
    list(LENGTH ARG_SEEDS_WRITTEN_BY count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "zor_add_fuzz_target(${name}): SEEDS_WRITTEN_BY program gtest-filter variable")
    endif()
    list(GET ARG_SEEDS_WRITTEN_BY 0 writer)
    list(GET ARG_SEEDS_WRITTEN_BY 1 filter)
    list(GET ARG_SEEDS_WRITTEN_BY 2 variable)
    set(seeds ${work}/seeds)
    # The seeds' writer is part of what the replay needs.
    add_dependencies(${name}_replay ${writer})
    add_test(NAME ${name}_replay.seeds
      COMMAND sh -c "rm -rf \"$1\" && mkdir \"$1\" && exec env $2=\"$1\" \"$3\" --gtest_filter=\"$4\""
              seeds ${seeds} ${variable} $<TARGET_FILE:${writer}> ${filter}
      WORKING_DIRECTORY ${work})
    set_tests_properties(${name}_replay.seeds PROPERTIES ENVIRONMENT "${environment}"
      FIXTURES_SETUP ${name}_seeds)
  endif()
  add_test(NAME ${name}_replay COMMAND ${name}_replay ${seeds} WORKING_DIRECTORY ${work})
  set_tests_properties(${name}_replay PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
  if(ARG_SEEDS_WRITTEN_BY)
    set_tests_properties(${name}_replay PROPERTIES FIXTURES_REQUIRED ${name}_seeds)
  endif()
endfunction()

# zor_add_script_test(name COMMAND ...)
#   A test that is a command (a shell script), run in a scratch directory
#   of its own under the build tree, which is also its TMPDIR, with a HOME
#   inside it.
function(zor_add_script_test name)
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  # The programs of the build it runs, for zor_write_targets.
  string(REGEX MATCHALL "\\$<TARGET_FILE(_DIR)?:[A-Za-z0-9_]+>" runs "${ARG_COMMAND}")
  list(TRANSFORM runs REPLACE "^\\$<TARGET_FILE(_DIR)?:([A-Za-z0-9_]+)>$" "\\2")
  string(REPLACE ";" "," runs "${runs}")
  set_property(GLOBAL APPEND PROPERTY ZOR_SCRIPT_TEST_RUNS "${name}=${runs}")
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${work}/home)
  add_test(NAME ${name} COMMAND ${ARG_COMMAND} WORKING_DIRECTORY ${work})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "TMPDIR=${work};HOME=${work}/home")
endfunction()

# zor_add_benchmark(name SOURCES ... [DEPS ...])
#   A Google Benchmark program (not a test); built when the library is found
#   and benchmarks are on. Figures go into the README by hand.
function(zor_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ZOR_BENCHMARKS OR NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# OpenCASCADE's headers (found by `header`) and the named libraries, linked
# by file: the package's imported targets also ask for TBB's development
# files. Sets <prefix>_INCLUDE_DIR and <prefix>_LIBRARIES, and <prefix>_FOUND
# when the header and every library were found.
function(zor_find_occt prefix header)
  find_path(${prefix}_INCLUDE_DIR ${header} PATH_SUFFIXES opencascade)
  set(libraries "")
  set(found TRUE)
  foreach(lib ${ARGN})
    find_library(${prefix}_${lib} ${lib})
    if(${prefix}_${lib})
      list(APPEND libraries ${${prefix}_${lib}})
    else()
      set(found FALSE)
    endif()
  endforeach()
  if(NOT ${prefix}_INCLUDE_DIR)
    set(found FALSE)
  endif()
  set(${prefix}_LIBRARIES ${libraries} PARENT_SCOPE)
  set(${prefix}_FOUND ${found} PARENT_SCOPE)
endfunction()

# A module's shipped definitions (user-definition files with their programs),
# made by the program itself from the module's make_definitions.kex into the
# build's installation, as the engine's own definitions are, and installed
# under lib/zor/<udx folder>. Called from the engine's folder, whose build
# folder is that installation.
#   zor_module_definitions(name FOLDER lavis/udx SOURCE dir FILES f... DEPENDS f... COMMENT text)
# FILES are paths below the build folder; DEPENDS are further inputs beside
# make_definitions.kex.
function(zor_module_definitions name)
  cmake_parse_arguments(arg "" "FOLDER;SOURCE;COMMENT" "FILES;DEPENDS" ${ARGN})
  list(TRANSFORM arg_FILES PREPEND ${CMAKE_CURRENT_BINARY_DIR}/ OUTPUT_VARIABLE outputs)
  set(run ${CMAKE_CURRENT_BINARY_DIR}/${name}_definitions_run)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${run} ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${run} ${arg_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY HOME=${run} ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:engine> -batch -config_dir ${run} -start ${arg_SOURCE}/make_definitions.kex
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${run}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DEPENDS engine ${arg_SOURCE}/make_definitions.kex ${arg_DEPENDS}
    COMMENT "${arg_COMMENT}"
    VERBATIM)
  add_custom_target(${name}_definitions ALL DEPENDS ${outputs})
  add_dependencies(engine_definitions ${name}_definitions)
  install(FILES ${outputs} DESTINATION lib/zor/${arg_FOLDER})
endfunction()
