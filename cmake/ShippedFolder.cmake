# A folder of the repository that the program finds beside itself in the build tree (bin/NAME)
# and below share/qxtool in the install tree: copied again whenever a file in it changes,
# installed with the program.
function(qx_ship_folder target folder user)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${folder}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/bin/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_BINARY_DIR}/bin/${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files}
    COMMENT "Copying ${folder} beside the program")
  add_custom_target(${target} ALL DEPENDS ${stamp})
  add_dependencies(${user} ${target})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${folder}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qxtool/${folder}
          PATTERN .keep EXCLUDE)
endfunction()
