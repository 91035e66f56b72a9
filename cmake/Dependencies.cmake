# Third-party pieces: zlib and stb_image from Debian's MinGW/-dev packages,
# minizip compiled from zlib's source package (fetched by scripts/bootstrap.sh),
# GoogleTest compiled from Debian's sources with the cross compiler.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

set(KX_MINIZIP_DIR ${PROJECT_SOURCE_DIR}/third_party/minizip CACHE PATH "minizip sources")
if(NOT EXISTS ${KX_MINIZIP_DIR}/unzip.c)
  message(FATAL_ERROR "minizip sources missing in ${KX_MINIZIP_DIR}: run scripts/bootstrap.sh")
endif()
add_library(minizip STATIC
  ${KX_MINIZIP_DIR}/unzip.c ${KX_MINIZIP_DIR}/ioapi.c ${KX_MINIZIP_DIR}/iowin32.c)
target_include_directories(minizip SYSTEM PUBLIC ${KX_MINIZIP_DIR})
target_compile_definitions(minizip PRIVATE UNICODE _UNICODE)
target_compile_options(minizip PRIVATE -w -ffunction-sections -fdata-sections)
target_link_libraries(minizip PUBLIC ZLIB::ZLIB)

set(KX_STB_DIR /usr/include/stb CACHE PATH "stb headers")
add_library(stb_image INTERFACE)
target_include_directories(stb_image SYSTEM INTERFACE ${KX_STB_DIR})

if(BUILD_TESTING)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
