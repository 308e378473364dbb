# Fails when a source file includes a header from a folder its layer may not see.
#
#   cmake -DROOT=<repository> -P check_layers.cmake
#
# Layers, lowest first: platform <- game <- the subsystems (world, menu, items, social, activities,
# each seeing only itself below the scenes) <- scenes <- app. Tests and benchmarks may include
# anything and are not checked.

cmake_minimum_required(VERSION 3.25)

set(subsystems world menu items social activities)
set(allowed_platform platform)
set(allowed_game platform game)
foreach(s ${subsystems})
  set(allowed_${s} platform game ${s})
endforeach()
set(allowed_scenes platform game ${subsystems} scenes)
set(allowed_app platform game ${subsystems} scenes app)

set(checked platform game ${subsystems} scenes app)
set(faults 0)
set(files_checked 0)
foreach(folder ${checked})
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    math(EXPR files_checked "${files_checked} + 1")
    file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(FIND "${header}" "/" slash)
      if(slash EQUAL -1)
        message(SEND_ERROR "${source}: include \"${header}\" must name its folder")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      string(SUBSTRING "${header}" 0 ${slash} target)
      if(NOT target IN_LIST allowed_${folder})
        message(SEND_ERROR
                "${source}: ${folder}/ may not include ${header} (it sees: ${allowed_${folder}})")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(files_checked EQUAL 0)
  message(FATAL_ERROR "no source files under ${ROOT}: ROOT must be the repository")
endif()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layering")
endif()
message(STATUS "layering: ${files_checked} files, every include allowed")
