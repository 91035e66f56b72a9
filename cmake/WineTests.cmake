# Every test process runs under Wine in a prefix made fresh for each CTest run.
# Two prefixes exist: win64 (the installer runs under WOW64) and win32.
set(KX_WINE_ROOT ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefixes of the test run")
# Every test has a timeout: a hang costs this much, not CTest's 25 minutes.
set(KX_TEST_TIMEOUT 120 CACHE STRING "Seconds a test may take unless it sets its own")
set(KX_WINE_ENV
  WINEDEBUG=-all
  "WINEDLLOVERRIDES=winemenubuilder.exe=d\\;mscoree=d\\;mshtml=d"
  KX_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  KX_BINARY_DIR=${CMAKE_BINARY_DIR})

# kx_add_wine_prefix(<name> <win64|win32>): a fresh prefix <name> under
# KX_WINE_ROOT with a persistent wineserver, as a CTest fixture "wine_<name>".
function(kx_add_wine_prefix name arch)
  foreach(action start stop)
    add_test(NAME wine_prefix_${name}_${action}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/prefix.sh ${action} ${KX_WINE_ROOT}/${name} ${arch})
    set_tests_properties(wine_prefix_${name}_${action} PROPERTIES
      ENVIRONMENT "${KX_WINE_ENV}" TIMEOUT ${KX_TEST_TIMEOUT})
  endforeach()
  set_tests_properties(wine_prefix_${name}_start PROPERTIES FIXTURES_SETUP wine_${name})
  set_tests_properties(wine_prefix_${name}_stop PROPERTIES FIXTURES_CLEANUP wine_${name})
endfunction()

if(BUILD_TESTING)
  kx_add_wine_prefix(win64 win64)
  kx_add_wine_prefix(win32 win32)
endif()

# kx_add_wine_run(<test name> <executable target> [arguments...]): runs the
# target under Wine through run_test.sh, which retries only Wine's crash at exit.
function(kx_add_wine_run test target)
  add_test(NAME ${test}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/run_test.sh $<TARGET_FILE:${target}> ${ARGN})
  set_tests_properties(${test} PROPERTIES TIMEOUT ${KX_TEST_TIMEOUT})
endfunction()

# kx_add_test(<name> SOURCES <files...> [LIBS <targets...>] [PREFIXES win64 win32] [SCREEN])
# Builds one GoogleTest executable and registers it once per Wine prefix
# (win64 only unless PREFIXES says otherwise). SCREEN marks a suite that reads
# pixels or the cursor of the shared X screen, or shows windows on it that
# could cover another suite's: such suites take turns.
function(kx_add_test name)
  cmake_parse_arguments(T "SCREEN" "" "SOURCES;LIBS;PREFIXES" ${ARGN})
  if(NOT T_PREFIXES)
    set(T_PREFIXES win64)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE kx_options gtest_main gmock ${T_LIBS})
  target_link_options(${name} PRIVATE -mconsole)
  foreach(arch ${T_PREFIXES})
    kx_add_wine_run(${name}.${arch} ${name})
    set_tests_properties(${name}.${arch} PROPERTIES
      FIXTURES_REQUIRED wine_${arch}
      ENVIRONMENT "${KX_WINE_ENV};WINEPREFIX=${KX_WINE_ROOT}/${arch}")
    if(T_SCREEN)
      set_tests_properties(${name}.${arch} PROPERTIES RESOURCE_LOCK x_screen)
    endif()
  endforeach()
endfunction()
