# kx_include_root(<target> <path>): the target's headers are included as
# "<path>/Name.h" (for example "kit/window/WindowWnd.h") through an include
# root of its own in the build tree, which holds only a link to the target's
# folder. A target therefore sees the folders of the libraries it links and no
# others: an include of a folder it may not use fails to compile. A
# header-only (INTERFACE) target gives the root to its users only.
function(kx_include_root target path)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# kx_kit_library(<folder> SOURCES <files...> [LIBS <targets...>]): the kit
# folder's own static library kit_<folder>, linked to the kit folders below it.
function(kx_kit_library folder)
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  add_library(kit_${folder} STATIC ${K_SOURCES})
  kx_include_root(kit_${folder} kit/${folder})
  target_link_libraries(kit_${folder} PUBLIC kx_options ${K_LIBS})
endfunction()
