# Compile settings shared by every target of our own (not by third-party code).
add_library(kx_options INTERFACE)
target_compile_definitions(kx_options INTERFACE
  UNICODE _UNICODE
  _WIN32_WINNT=0x0601 WINVER=0x0601
  # Wide printf keeps Microsoft semantics: %s in a wide format takes UTF-16 text.
  __USE_MINGW_ANSI_STDIO=0)
target_compile_options(kx_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter
  # The crash reporter walks the stack through frame pointers.
  -fno-omit-frame-pointer
  # Each function and datum in a section of its own, so that the link of a
  # shipped program drops what nothing uses (kx_ship_stripped).
  -ffunction-sections -fdata-sections)
