# kx_ship_stripped(<executable target> <shipped file>): the program as it is
# shipped. Its link drops the sections nothing uses and writes the linker map
# <name>.map beside the target file (bench/size_report.py reads it). After the
# link, the debug info goes into <name>.debug beside the target file, and the
# shipped file is the program without debug info or symbols, with a debug link
# naming <name>.debug, so that gdb and addr2line resolve its addresses from
# there. The target file itself keeps everything, for debugging in place.
function(kx_ship_stripped target shipped)
  set(base $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>)
  target_link_options(${target} PRIVATE LINKER:--gc-sections LINKER:-Map=${base}.map)
  get_filename_component(shipped_dir ${shipped} DIRECTORY)
  add_custom_command(OUTPUT ${shipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shipped_dir}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${base}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${base}.debug
            $<TARGET_FILE:${target}> ${shipped}
    DEPENDS ${target}
    COMMENT "Shipping ${shipped} without debug info")
  add_custom_target(${target}_shipped ALL DEPENDS ${shipped})
endfunction()
