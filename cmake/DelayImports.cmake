# kx_delay_imports(<target> <library>...): the target imports each system
# library (gdiplus, iphlpapi, ...) lazily, on its first call, instead of at
# load time. Together with a restricted library search that runs first in
# WinMain, a library of the same name beside the executable is never loaded.
#
# For each library an import library with the same name is made with
# dlltool --output-delaylib from MinGW's own import library's symbols, in a
# folder that only this target searches first, so every -l<library> of its
# dependencies resolves to the lazy one.
find_program(KX_DLLTOOL i686-w64-mingw32-dlltool REQUIRED)
find_program(KX_NM i686-w64-mingw32-nm REQUIRED)

function(kx_delay_imports target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_delay_imports)
  set(outputs)
  foreach(library ${ARGN})
    find_file(system_${library} lib${library}.a PATHS ${CMAKE_FIND_ROOT_PATH}/lib NO_DEFAULT_PATH
              REQUIRED)
    set(def ${dir}/${library}.def)
    set(lib ${dir}/lib${library}.a)
    add_custom_command(OUTPUT ${lib}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -DNM=${KX_NM} -DINPUT=${system_${library}} -DOUTPUT=${def}
              -DLIBRARY=${library}.dll -P ${PROJECT_SOURCE_DIR}/cmake/WriteDelayDef.cmake
      COMMAND ${KX_DLLTOOL} --kill-at --def ${def} --dllname ${library}.dll --output-delaylib ${lib}
      DEPENDS ${system_${library}} ${PROJECT_SOURCE_DIR}/cmake/WriteDelayDef.cmake
      COMMENT "Lazy import library for ${library}.dll")
    list(APPEND outputs ${lib})
  endforeach()
  add_custom_target(${target}_delay_imports DEPENDS ${outputs})
  add_dependencies(${target} ${target}_delay_imports)
  target_link_directories(${target} BEFORE PRIVATE ${dir})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
endfunction()
