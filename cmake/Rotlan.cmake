# Shared build rules: warnings, sanitizers, and the module helpers every folder uses.

set(ROTLAN_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # -Wrestrict: GCC 12 reports false positives inside std::string at -O2.
  list(APPEND ROTLAN_WARNINGS -Wno-restrict)
endif()
if(ROTLAN_WERROR)
  list(APPEND ROTLAN_WARNINGS -Werror)
endif()

if(ROTLAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ROTLAN_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  if(NOT ROTLAN_SANITIZE)
    set(ROTLAN_SANITIZE address,undefined)
  endif()
  # Coverage feedback for every library; only the fuzz targets link libFuzzer's main. -O1 runs
  # several times as many inputs a second as -O0 and keeps the asserts and the stack traces.
  add_compile_options(-fsanitize=fuzzer-no-link -O1)
endif()

if(ROTLAN_SANITIZE)
  add_compile_options(-fsanitize=${ROTLAN_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ROTLAN_SANITIZE})
  if(ROTLAN_SANITIZE MATCHES "thread")
    # GCC warns that Boost.Asio's atomic_thread_fence is not understood by the thread sanitizer.
    add_compile_options(-Wno-tsan)
  endif()
  if(ROTLAN_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# Adds each direct subfolder of ROOT that has a CMakeLists.txt.
function(rotlan_add_subdirectories ROOT)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${ROOT})
    return()
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${ROOT}/CMakeLists.txt)
    add_subdirectory(${ROOT})
    return()
  endif()
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${ROOT} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${ROOT}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${ROOT}/${child}/CMakeLists.txt)
      add_subdirectory(${ROOT}/${child})
    endif()
  endforeach()
endfunction()

# rotlan_library(NAME SOURCES a.cpp b.cpp DEPS lib1 lib2)
# A static library whose headers are included by their path from the repository root.
function(rotlan_library NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${NAME} PRIVATE ${ROTLAN_WARNINGS})
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPS})
endfunction()

# rotlan_test(NAME SOURCES a_test.cpp DEPS lib1 [LABELS l1])
# A GoogleTest executable; every TEST in it is a ctest case.
function(rotlan_test NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  target_compile_options(${NAME} PRIVATE ${ROTLAN_WARNINGS})
  target_include_directories(${NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${NAME} PRIVATE ROTLAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "ROTLAN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# rotlan_bench(NAME SOURCES a_bench.cpp DEPS lib1)
function(rotlan_bench NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  target_compile_options(${NAME} PRIVATE ${ROTLAN_WARNINGS})
  target_link_libraries(${NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# rotlan_fuzz_target(NAME SOURCES a_fuzzer.cpp DEPS lib1 RUNS N)
# A libFuzzer executable fuzz_NAME from the folder fuzz/NAME, which holds `corpus/` (minimised
# seeds), optionally `regressions/` (inputs of fixed findings, never minimised away), `dict` and
# `flags` (libFuzzer flags of every run, one a line). The ctest case fuzz_NAME runs the regressions
# and the corpus, then RUNS mutated inputs.
function(rotlan_fuzz_target NAME)
  # SAMPLE N: the smoke run replays every N-th corpus input only (for targets whose every input is
  # costly); the regression inputs are always replayed whole.
  cmake_parse_arguments(ARG "" "RUNS;SAMPLE" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SAMPLE)
    set(ARG_SAMPLE 1)
  endif()
  add_executable(fuzz_${NAME} ${ARG_SOURCES})
  target_compile_options(fuzz_${NAME} PRIVATE ${ROTLAN_WARNINGS})
  target_include_directories(fuzz_${NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(fuzz_${NAME} PRIVATE ${ARG_DEPS} rotlan_fuzz_support)
  target_link_options(fuzz_${NAME} PRIVATE -fsanitize=fuzzer)
  add_test(NAME fuzz_${NAME}
           COMMAND ${PROJECT_SOURCE_DIR}/fuzz/smoke.sh $<TARGET_FILE:fuzz_${NAME}>
                   ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_RUNS} ${CMAKE_CURRENT_BINARY_DIR}/findings
                   ${ARG_SAMPLE})
  set_tests_properties(fuzz_${NAME} PROPERTIES LABELS fuzz)
endfunction()
