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
function(zor_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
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
  add_library(${name}_internals INTERFACE)
  target_include_directories(${name}_internals INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_internals INTERFACE ${name})
  set_property(GLOBAL APPEND PROPERTY ZOR_LIBRARIES ${name})
  set_target_properties(${name} PROPERTIES
    ZOR_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}"
    ZOR_DEPS "${ARG_DEPS}"
    ZOR_PUBLIC_DEPS "${ARG_PUBLIC_DEPS}")
endfunction()

# zor_read_layers(file)
#   Reads the layering data: ZOR_LAYER_LIBRARIES (in the file's order) and
#   ZOR_LAYER_FOLDER_<library> for each, in the caller's scope.
function(zor_read_layers file)
  file(STRINGS ${file} lines REGEX "^[A-Za-z]")
  set(libraries)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(GET fields 0 library)
    list(GET fields 3 folder)
    list(APPEND libraries ${library})
    set(ZOR_LAYER_FOLDER_${library} ${folder} PARENT_SCOPE)
  endforeach()
  set(ZOR_LAYER_LIBRARIES ${libraries} PARENT_SCOPE)
endfunction()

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
#               [RESOURCE_LOCK name])
#   One GoogleTest program per module. Every test case is a CTest entry of
#   its own ("name.Suite.Case"), run in a process of its own; the cases are
#   listed when CTest runs, not at build time, so that a sanitizer build
#   never runs its programs while building. The program's scratch directory
#   under the build tree is the working directory and TMPDIR, and the shared
#   main gives every case a sub-directory of it. ZOR_TEST_DATA points at the
#   test's source folder for fixture files. Cases that share a resource (the
#   test X servers) name it in RESOURCE_LOCK and never run at the same time.
include(GoogleTest)
set(ZOR_GTEST_MAIN ${CMAKE_CURRENT_LIST_DIR}/zor_gtest_main.cpp)

function(zor_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT;RESOURCE_LOCK" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ZOR_GTEST_MAIN})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    ZOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${work})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set(properties TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "TMPDIR=${work}")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${work}
    PROPERTIES ${properties}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120)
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
