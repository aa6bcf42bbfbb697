# Fails when a lower folder of the program includes a higher one. The folders, lowest first:
#   platform -> link (and the settings file, the port libraries and the simulated device)
#   -> model -> params, sets, service, tools/qxctl -> shell
# A folder may include its own layer and those below; nothing but the command line includes
# the command line.
#
# cmake -DROOT=<source tree> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

set(rank_platform 0)
set(rank_link 1)
set(rank_settings 1)
set(rank_portio 1)
set(rank_sim 1)
set(rank_model 2)
set(rank_params 3)
set(rank_sets 3)
set(rank_service 3)
set(rank_qxctl 3)
set(rank_shell 4)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp
  ${ROOT}/sim/*.h ${ROOT}/sim/*.cpp
  ${ROOT}/portio/*.h ${ROOT}/portio/*.cpp
  ${ROOT}/tools/qxctl/*.h ${ROOT}/tools/qxctl/*.cpp)

set(violations "")
foreach(file IN LISTS files)
  if(file MATCHES "^src/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  elseif(file MATCHES "^tools/(qxctl)/")
    set(folder ${CMAKE_MATCH_1})
  elseif(file MATCHES "^(sim|portio)/")
    set(folder ${CMAKE_MATCH_1})
  else()
    continue()
  endif()
  if(NOT DEFINED rank_${folder})
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"([A-Za-z_]+)/" unused "${line}")
    set(target ${CMAKE_MATCH_1})
    if(NOT DEFINED rank_${target})
      continue()
    endif()
    set(bad OFF)
    if(rank_${target} GREATER rank_${folder})
      set(bad ON)
    elseif(target STREQUAL "qxctl" AND NOT folder STREQUAL "qxctl")
      set(bad ON)
    endif()
    if(bad)
      string(APPEND violations "  ${file}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "A lower folder includes a higher one:\n${violations}")
endif()
