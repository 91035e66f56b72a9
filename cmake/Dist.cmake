# build/dist: what a user downloads, gathered in one folder: setup.exe, the
# payload kx.zip and the shortcut icon beside it.
set(KX_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE INTERNAL "the gathered installer folder")
set(kx_dist_files ${KX_SAMPLE_PAYLOAD} ${KX_SHORTCUT_ICON})
set(kx_dist_depends kx_sample_payload kx_skin)
if(TARGET setup)
  list(APPEND kx_dist_files $<TARGET_FILE:setup>)
  list(APPEND kx_dist_depends setup)
endif()
add_custom_target(kx_dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KX_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${kx_dist_files} ${KX_DIST_DIR}
  COMMENT "Gathering build/dist")
add_dependencies(kx_dist ${kx_dist_depends})
