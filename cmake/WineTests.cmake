# Every test process runs under Wine in a prefix made fresh for each CTest run.
# Two prefixes exist: win64 (the installer runs under WOW64) and win32.
set(KX_WINE_ROOT ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefixes of the test run")
set(KX_WINE_ENV
  WINEDEBUG=-all
  "WINEDLLOVERRIDES=winemenubuilder.exe=d\\;mscoree=d\\;mshtml=d"
  KX_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  KX_BINARY_DIR=${CMAKE_BINARY_DIR})

if(BUILD_TESTING)
  foreach(arch win64 win32)
    add_test(NAME wine_prefix_${arch}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/prefix.sh start ${KX_WINE_ROOT}/${arch} ${arch})
    set_tests_properties(wine_prefix_${arch} PROPERTIES
      FIXTURES_SETUP wine_${arch} ENVIRONMENT "${KX_WINE_ENV}")
    add_test(NAME wine_prefix_${arch}_stop
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/prefix.sh stop ${KX_WINE_ROOT}/${arch} ${arch})
    set_tests_properties(wine_prefix_${arch}_stop PROPERTIES
      FIXTURES_CLEANUP wine_${arch} ENVIRONMENT "${KX_WINE_ENV}")
  endforeach()
endif()

# kx_add_test(<name> SOURCES <files...> [LIBS <targets...>] [PREFIXES win64 win32])
# Builds one GoogleTest executable and registers it once per Wine prefix
# (win64 only unless PREFIXES says otherwise).
function(kx_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PREFIXES" ${ARGN})
  if(NOT T_PREFIXES)
    set(T_PREFIXES win64)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE kx_options gtest_main gmock ${T_LIBS})
  target_link_options(${name} PRIVATE -mconsole)
  foreach(arch ${T_PREFIXES})
    add_test(NAME ${name}.${arch} COMMAND ${name})
    set_tests_properties(${name}.${arch} PROPERTIES
      FIXTURES_REQUIRED wine_${arch}
      ENVIRONMENT "${KX_WINE_ENV};WINEPREFIX=${KX_WINE_ROOT}/${arch}")
  endforeach()
endfunction()
