# kx_include_root(<target> <path> [HEADERS <files...>]): the target's headers
# are included as "<path>/Name.h" (for example "kit/window/WindowWnd.h")
# through an include root of its own in the build tree, which holds only a
# link to the target's folder, or with HEADERS a folder <path> of links to
# those headers alone (a library that shares its source folder with another).
# A target therefore sees the headers of the libraries it links and no others:
# an include of a folder it may not use fails to compile. A header-only
# (INTERFACE) target gives the root to its users only.
# Such a target compiles only after the include check below has passed.
function(kx_include_root target path)
  cmake_parse_arguments(R "" "" "HEADERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(R_HEADERS)
    # A link to the whole folder from an earlier configure goes first: links
    # made through it would land in the source folder.
    if(IS_SYMLINK ${root}/${path})
      file(REMOVE ${root}/${path})
    endif()
    file(GLOB stale ${root}/${path}/*)
    if(stale)
      file(REMOVE ${stale})
    endif()
    file(MAKE_DIRECTORY ${root}/${path})
    foreach(header ${R_HEADERS})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${path}/${header} SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  add_dependencies(${target} kx_include_check)
endfunction()

# The include check: a product include that does not start from a root, or
# any include with a "." or ".." part (which walks out of a root through its
# link), fails the build with its file and line (cmake/check_includes.py).
# It runs again whenever a source file changes.
set(kx_product_folders kit foundation KxInstall resources)
set(kx_other_folders tests tools bench)
set(kx_include_globs)
foreach(folder ${kx_product_folders} ${kx_other_folders})
  foreach(extension h hpp c cpp rc)
    list(APPEND kx_include_globs ${PROJECT_SOURCE_DIR}/${folder}/*.${extension})
  endforeach()
endforeach()
file(GLOB_RECURSE kx_include_sources CONFIGURE_DEPENDS ${kx_include_globs})
set(kx_include_stamp ${CMAKE_BINARY_DIR}/include_check.stamp)
add_custom_command(OUTPUT ${kx_include_stamp}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/check_includes.py ${PROJECT_SOURCE_DIR}
          --product ${kx_product_folders} --others ${kx_other_folders}
  COMMAND ${CMAKE_COMMAND} -E touch ${kx_include_stamp}
  DEPENDS ${kx_include_sources} ${PROJECT_SOURCE_DIR}/cmake/check_includes.py
  COMMENT "Checking the includes against the include roots")
add_custom_target(kx_include_check DEPENDS ${kx_include_stamp})

# kx_kit_library(<folder> SOURCES <files...> [LIBS <targets...>]): the kit
# folder's own static library kit_<folder>, linked to the kit folders below it.
function(kx_kit_library folder)
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  add_library(kit_${folder} STATIC ${K_SOURCES})
  kx_include_root(kit_${folder} kit/${folder})
  target_link_libraries(kit_${folder} PUBLIC kx_options ${K_LIBS})
endfunction()
