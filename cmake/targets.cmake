# How a folder becomes a target.

# Sets `out` to the .cpp files below `folders`, less those below `excluded`.
function(_tavrel_sources out folders excluded)
  set(sources "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(folder IN LISTS excluded)
    list(FILTER sources EXCLUDE REGEX "/${folder}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tavrel_library(NAME FOLDERS src/ui [EXCLUDE ...] [USES targets...] [WRAPS libraries...])
#
# A static library of the sources below FOLDERS. Its include directory holds links to those folders
# alone, so `#include "ui/..."` compiles only in a target that USES it, directly or not.
# WRAPS names third-party libraries, which stay private.
function(tavrel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;EXCLUDE;USES;WRAPS")
  _tavrel_sources(sources "${arg_FOLDERS}" "${arg_EXCLUDE}")
  add_library(${name} STATIC ${sources})

  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  foreach(folder IN LISTS arg_FOLDERS)
    string(REGEX REPLACE "^(src|tests|tools|bench|extras)/" "" included_as ${folder})
    cmake_path(GET included_as PARENT_PATH parent)
    file(MAKE_DIRECTORY ${include_root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${include_root}/${included_as} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_WRAPS})
endfunction()

# tavrel_tests(NAME USES targets...): the program `NAME-tests`, from the folder that calls it.
# Tests that play the game use `game_support`, and are built with the packaged folder.
function(tavrel_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
             OUTPUT_VARIABLE here)
  _tavrel_sources(sources ${here} "")
  add_executable(${name}-tests ${sources})
  target_link_libraries(${name}-tests PRIVATE ${arg_USES} test_support GTest::gmock_main)
  if(game_support IN_LIST arg_USES)
    add_dependencies(${name}-tests packaged)
  endif()
  # GLib's slice allocator carves the blocks of its structures from slabs that one thread makes,
  # and hands them between threads under locks that ThreadSanitizer cannot see: any later access
  # to any block of a slab from another thread looks raced with the slab's making, whatever
  # GLib's own function or ours makes it. Under it, the tests have GLib take each block from
  # malloc, whose blocks it tells apart (tests/thread_sanitizer.supp).
  set(environment "")
  if(TAVREL_SANITIZE_THREADS)
    set(environment PROPERTIES ENVIRONMENT G_SLICE=always-malloc)
  endif()
  gtest_discover_tests(${name}-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${environment})
endfunction()

# tavrel_benchmarks(FOLDER USES targets...): the program `FOLDER-bench`, from bench/FOLDER.
function(tavrel_benchmarks folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  _tavrel_sources(sources bench/${folder} "")
  add_executable(${folder}-bench ${sources})
  target_link_libraries(${folder}-bench PRIVATE ${arg_USES} benchmark::benchmark)
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(tavrel_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()
