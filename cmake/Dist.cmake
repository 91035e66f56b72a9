# build/dist: what a user downloads, gathered in one folder: setup.exe as it
# ships (without debug info: kx_ship_stripped), the payload kx.zip and the
# shortcut icon beside it.
set(KX_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE INTERNAL "the gathered installer folder")
add_custom_target(kx_dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KX_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KX_SAMPLE_PAYLOAD} ${KX_SHORTCUT_ICON} ${KX_DIST_DIR}
  COMMENT "Gathering build/dist")
add_dependencies(kx_dist kx_sample_payload kx_skin)
if(TARGET setup)
  # Its debug file stays in the build tree, out of the folder a user downloads.
  kx_ship_stripped(setup ${KX_DIST_DIR}/setup.exe $<TARGET_FILE_DIR:setup>/setup.debug)
  add_dependencies(kx_dist setup_shipped)
endif()
