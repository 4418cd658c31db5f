# Shared build settings and helpers for every area.

set(OKAVEL_WARNINGS -Wall -Wextra -Wpedantic)

# A cold sanitized build spends most of its time generating the same inline and
# template code (json, fmt, the reflection templates, GoogleTest) once per file.
# Compiling an area's files in batches does that work once per batch, which
# roughly halves the processor time of a fresh tree. Helpers in anonymous
# namespaces therefore need names that are unique within their library or test
# program; a file that cannot be batched is marked SKIP_UNITY_BUILD_INCLUSION.
# -DCMAKE_UNITY_BUILD=OFF compiles every file on its own again.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "Source files compiled together in a batched (unity) build")
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC takes every batched file for a header and warns that types in its
  # anonymous namespace (test fixtures, coroutine frames) have internal linkage.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# Linking the sanitized test programs, each with whole areas, is the other large
# cost: mold (else lld, else gold) links them several times faster than ld.bfd.
include(CheckLinkerFlag)
foreach(linker mold lld gold)
  check_linker_flag(CXX -fuse-ld=${linker} OKAVEL_LINKER_${linker})
  if(OKAVEL_LINKER_${linker})
    # Through the linker flags rather than link options, so that targets which
    # replace their link options (the optimised model trainer) keep it too.
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=${linker}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " -fuse-ld=${linker}")
    break()
  endif()
endforeach()

if(OKAVEL_FUZZ)
  # Fuzz builds instrument everything so that libFuzzer sees coverage in our libraries.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(OKAVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(OKAVEL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# okavel_library(name SOURCES... [DEPS ...]): a static library of one area with
# the house warnings. Component registration lives in static initialisers, so
# programs link areas through okavel_link_areas() which keeps every object.
function(okavel_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${OKAVEL_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  # Test, benchmark and tool support stays out of the app programs.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT rel MATCHES "^(tests|bench)(/|$)")
    set_property(GLOBAL APPEND PROPERTY OKAVEL_AREA_LIBRARIES ${name})
  endif()
endfunction()

# okavel_link_every_area(target): links every okavel_library of the build, whole,
# once all folders are configured, so programs know every component type.
function(okavel_link_every_area target)
  # Deferred arguments are expanded at call time, so the name goes in literally.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _okavel_link_every_area [[${target}]])")
endfunction()
function(_okavel_link_every_area target)
  get_property(libs GLOBAL PROPERTY OKAVEL_AREA_LIBRARIES)
  okavel_link_areas(${target} ${libs})
endfunction()

function(okavel_link_areas target)
  # The normal link brings the usage requirements and the dependencies; the
  # whole-archive pass in front of it keeps objects nothing refers to by name.
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE ${lib})
    # One SHELL: item per library: CMake folds repeated single flags into one.
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
  endforeach()
endfunction()

# okavel_test(name LABEL area SOURCES... [DEPS ...] [AREAS ...]): one GoogleTest
# program, registered with CTest under the area's label. AREAS are linked whole.
function(okavel_test name)
  cmake_parse_arguments(A "" "LABEL;TIMEOUT" "SOURCES;DEPS;AREAS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${OKAVEL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(A_AREAS)
    okavel_link_areas(${name} ${A_AREAS})
  endif()
  _okavel_share_test_headers(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  # A test that lacks a program or a display says so (tests/support/MissingTool.h):
  # CTest then lists the program as skipped instead of passed.
  set_tests_properties(${name} PROPERTIES LABELS "${A_LABEL};${A_LABELS}" TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "OKAVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};OKAVEL_BINARY_DIR=${PROJECT_BINARY_DIR}"
    SKIP_REGULAR_EXPRESSION "okavel: skipped, missing")
endfunction()

# GoogleTest, GoogleMock, json and fmt are parsed once per build instead of once
# per test program: every test program reuses a precompiled header. GCC takes a
# precompiled header only where the macros it was made with are defined alike,
# so programs are grouped by the definitions their libraries bring (SDL's
# _REENTRANT, fmt's FMT_SHARED, ...) and each group shares one header.
# -Winvalid-pch turns a header that a program cannot take into a warning.
set(OKAVEL_TEST_SHARED_HEADERS <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <fmt/format.h>
  <algorithm> <chrono> <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <string>
  <thread> <vector>)
option(OKAVEL_PRECOMPILED_HEADERS "Share precompiled headers between the test programs" ON)
function(_okavel_share_test_headers target)
  if(NOT OKAVEL_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  # The libraries are complete only once every folder is configured and the
  # programs that link every area have been given them, itself a deferred step.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _okavel_defer_test_headers [[${target}]])")
endfunction()
function(_okavel_defer_test_headers target)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _okavel_reuse_test_headers [[${target}]])")
endfunction()

# The macro definitions that a target's libraries hand on to it, sorted.
function(_okavel_inherited_definitions target out)
  set(seen "")
  set(definitions "")
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "\\$<" OR item IN_LIST seen)
      continue()
    endif()
    # pkg-config targets are seen only in their own folder; their flags are cached.
    if(NOT TARGET ${item} AND item MATCHES "^PkgConfig::(.+)$")
      foreach(opt IN LISTS ${CMAKE_MATCH_1}_CFLAGS_OTHER)
        if(opt MATCHES "^-D(.+)")
          list(APPEND definitions ${CMAKE_MATCH_1})
        endif()
      endforeach()
    endif()
    if(NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    get_target_property(defs ${item} INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(opts ${item} INTERFACE_COMPILE_OPTIONS)
    foreach(def IN LISTS defs)
      if(def AND NOT def MATCHES "\\$<")
        list(APPEND definitions ${def})
      endif()
    endforeach()
    foreach(opt IN LISTS opts)
      if(opt MATCHES "^-D(.+)")
        list(APPEND definitions ${CMAKE_MATCH_1})
      endif()
    endforeach()
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES definitions)
  list(SORT definitions)
  set(${out} "${definitions}" PARENT_SCOPE)
endfunction()

function(_okavel_reuse_test_headers target)
  _okavel_inherited_definitions(${target} definitions)
  # Only the macros that the shared headers read tell the groups apart; others
  # (cpp-httplib's, say) may be defined in a program without spoiling the header.
  list(FILTER definitions INCLUDE REGEX "^(FMT_|GTEST_|JSON_|_REENTRANT|_THREAD_SAFE)")
  string(SHA1 group "${definitions}")
  string(SUBSTRING ${group} 0 8 group)
  set(donor okavel_test_headers_${group})
  if(NOT TARGET ${donor})
    # A program of its own (tests are programs: the same position-independent
    # code flags) that compiles nothing but the shared headers.
    set(source ${PROJECT_BINARY_DIR}/okavel_test_headers.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "int main() { return 0; }\n")
    endif()
    add_executable(${donor} ${source})
    set_target_properties(${donor} PROPERTIES UNITY_BUILD OFF)
    target_compile_options(${donor} PRIVATE ${OKAVEL_WARNINGS})
    target_compile_definitions(${donor} PRIVATE ${definitions})
    # Only GoogleTest: json and fmt add no include folder, and fmt's definition
    # belongs to the group only when the programs link fmt.
    target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(${donor} PRIVATE ${OKAVEL_TEST_SHARED_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# okavel_fuzz(name SOURCES ... [DEPS ...] [CORPUS dir]): a libFuzzer target, built
# only with -DOKAVEL_FUZZ=ON under clang, run by CTest (label "fuzz") for a
# bounded time.
set(OKAVEL_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")
function(okavel_fuzz name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NOT OKAVEL_FUZZ)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  set(seeds "")
  if(A_CORPUS)
    set(seeds ${A_CORPUS})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
    $<TARGET_FILE:${name}> -max_total_time=${OKAVEL_FUZZ_SECONDS} -rss_limit_mb=2048 ${corpus} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  file(MAKE_DIRECTORY ${corpus})
endfunction()
