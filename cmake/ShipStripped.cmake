# kx_ship_stripped(<executable target> <shipped file> <debug file>): the
# program as it is shipped. Its link drops the sections nothing uses and
# writes the linker map <name>.map beside the target file
# (bench/size_report.py reads it). After the link the debug info goes into
# <debug file>, and the shipped file is the program without debug info or
# symbols, with a debug link naming that file by its name and checksum: gdb
# and addr2line given the shipped file find the debug file through it when it
# lies beside the shipped file or in a .debug folder there. The target file
# itself keeps everything, for debugging in place.
function(kx_ship_stripped target shipped debug)
  set(base $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>)
  target_link_options(${target} PRIVATE LINKER:--gc-sections LINKER:-Map=${base}.map)
  get_filename_component(shipped_dir ${shipped} DIRECTORY)
  add_custom_command(OUTPUT ${shipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shipped_dir}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug}
            $<TARGET_FILE:${target}> ${shipped}
    DEPENDS ${target}
    COMMENT "Shipping ${shipped} without debug info")
  add_custom_target(${target}_shipped ALL DEPENDS ${shipped})
endfunction()
