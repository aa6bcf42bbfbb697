# Fails when an include points up the stack, by folder and by library.
#
# Folders, lowest first:
#   protocol (the wire's constants and tables, header-only) -> platform
#   -> the port libraries and the simulated device -> link -> the settings file and model
#   -> params, sets, service, tools/qxctl -> shell
# A folder may include its own layer and those below; nothing but the command line includes
# the command line.
#
# Libraries (MAP gives the library of each source file; a header belongs to the library of the
# source file of its name, X.h to X.cpp or X_Part.cpp): a unit may include its own library and
# libraries of a lower rank. Between two libraries of one rank an include needs an entry in
# the list of allowed includes below, with its reason.
#
# cmake -DROOT=<source tree> [-DMAP=<file: "path library" a line>] -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

set(rank_protocol 0)
set(rank_platform 1)
set(rank_portio 2)
set(rank_sim 2)
set(rank_link 3)
set(rank_settings 4)
set(rank_model 4)
set(rank_params 5)
set(rank_sets 5)
set(rank_service 5)
set(rank_qxctl 5)
set(rank_shell 6)

set(library_rank_qxprotocol 0)
set(library_rank_qxregularfile 1)
set(library_rank_qxplatform 2)
set(library_rank_qxplatform_widgets 3)
set(library_rank_qxsim 3)
set(library_rank_qxparport_core 3)
set(library_rank_qxdspformat 3)
set(library_rank_qxsets_core 3)
set(library_rank_qxlink 4)
# Beside the link, not above it: the model knows only the link's interfaces (a header of no
# library), so an include of a link class from the model is caught as one of the same rank.
set(library_rank_qxmodel 4)
set(library_rank_qxportio_parport 4)
set(library_rank_qxportio_sim 4)
set(library_rank_qxsets_dialogs 4)
set(library_rank_qxsettings 5)
set(library_rank_qxglobals 5)
set(library_rank_qxservice_checks 5)
set(library_rank_qxservice_transfer 5)
set(library_rank_qxparams 6)
set(library_rank_qxctl_core 6)
set(library_rank_qxsets 7)
set(library_rank_qxservice 7)
set(library_rank_qxshell 8)

# Includes between libraries of one rank: "including>included" and why.
set(allowed_same_rank
)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()

# --- which library a file belongs to ---------------------------------------------------
if(MAP)
  file(STRINGS ${MAP} map_lines)
  foreach(line IN LISTS map_lines)
    string(REGEX MATCH "^([^ ]+) ([A-Za-z_0-9]+)$" unused "${line}")
    set(path ${CMAKE_MATCH_1})
    set(library ${CMAKE_MATCH_2})
    if(NOT DEFINED library_rank_${library})
      message(FATAL_ERROR "${library} has no rank in CheckLayers.cmake")
    endif()
    set(library_of_${path} ${library})
    # The header of the unit, X.h beside X.cpp or X_Part.cpp.
    string(REGEX REPLACE "(_[A-Za-z0-9]+)?\\.cpp$" ".h" header "${path}")
    if(NOT DEFINED library_of_${header})
      set(library_of_${header} ${library})
    endif()
  endforeach()
endif()

# The repository path an include names, as the include directories resolve it.
function(resolve_include file included out)
  get_filename_component(dir ${file} DIRECTORY)
  if(EXISTS ${ROOT}/${dir}/${included})
    set(path ${dir}/${included})
  elseif(included MATCHES "^qxctl/")
    set(path tools/${included})
  elseif(included MATCHES "^(sim|portio)/")
    set(path ${included})
  else()
    set(path src/${included})
  endif()
  cmake_path(NORMAL_PATH path)
  set(${out} ${path} PARENT_SCOPE)
endfunction()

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
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"([^\"]+)\"" unused "${line}")
    set(included ${CMAKE_MATCH_1})

    # By folder.
    if(included MATCHES "^([A-Za-z_]+)/")
      set(target ${CMAKE_MATCH_1})
      if(DEFINED rank_${target})
        if(rank_${target} GREATER rank_${folder})
          string(APPEND violations "  ${file}: ${line} (folder ${folder} includes the higher ${target})\n")
          continue()
        elseif(target STREQUAL "qxctl" AND NOT folder STREQUAL "qxctl")
          string(APPEND violations "  ${file}: ${line} (only the command line includes the command line)\n")
          continue()
        endif()
      endif()
    endif()

    # By library.
    if(NOT DEFINED library_of_${file})
      continue()
    endif()
    resolve_include(${file} ${included} path)
    if(NOT DEFINED library_of_${path})
      continue()
    endif()
    set(from ${library_of_${file}})
    set(to ${library_of_${path}})
    if(from STREQUAL to)
      continue()
    endif()
    if(library_rank_${to} GREATER library_rank_${from})
      string(APPEND violations "  ${file}: ${line} (library ${from} includes the higher ${to})\n")
    elseif(library_rank_${to} EQUAL library_rank_${from})
      set(allowed OFF)
      foreach(entry IN LISTS allowed_same_rank)
        if(entry MATCHES "^${from}>${to}:")
          set(allowed ON)
        endif()
      endforeach()
      if(NOT allowed)
        string(APPEND violations "  ${file}: ${line} (library ${from} includes ${to} of the same rank)\n")
      endif()
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "An include points up the stack:\n${violations}")
endif()
