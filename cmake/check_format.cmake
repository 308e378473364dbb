# Fails when a tracked C++ file is not formatted as .clang-format says.
#
#   cmake -DROOT=<repository> -DCLANG_FORMAT=<clang-format> -P check_format.cmake
#
# The files are git's tracked *.h and *.cpp; outside a git checkout, every such file below the
# repository except the build folders.

cmake_minimum_required(VERSION 3.25)

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format was not found when the build was configured")
endif()

find_program(GIT git)
set(files "")
if(GIT)
  execute_process(COMMAND ${GIT} ls-files -- "*.h" "*.cpp" WORKING_DIRECTORY ${ROOT}
                  RESULT_VARIABLE git_result OUTPUT_VARIABLE listed ERROR_QUIET)
  if(git_result EQUAL 0)
    string(REPLACE "\n" ";" files "${listed}")
    list(FILTER files EXCLUDE REGEX "^$")
  endif()
endif()
if(NOT files)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
  list(FILTER files EXCLUDE REGEX "^(build|node_modules|devserver/node_modules)/")
endif()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ files under ${ROOT}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${complaints}\nRun: clang-format -i on the files above")
endif()
message(STATUS "format: ${count} files as .clang-format says")
