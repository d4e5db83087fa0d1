# Helpers shared by every folder's CMakeLists.

# kv_core_test(NAME SOURCES ... LIBS ...): a GoogleTest program over Qt-free code.
# Labelled "core": the sanitizer build runs exactly these.
function(kv_core_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kvtestsupport GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS core DISCOVERY_TIMEOUT 60)
endfunction()

# kv_gui_test(NAME SOURCES ... LIBS ...): a GoogleTest program that builds real windows
# on the offscreen platform. Built only with KV_GUI.
function(kv_gui_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT KV_GUI)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kvtestsupport kvguitestsupport
                        Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS gui ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       DISCOVERY_TIMEOUT 60 DISCOVERY_EXTRA_ARGS "-platform;offscreen")
endfunction()

# kv_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program.
function(kv_bench name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)  # PairedTiming.h
endfunction()

# kv_fuzz(NAME SOURCES ... LIBS ...): a libFuzzer target; .ci/run runs every target named fuzz_*.
function(kv_fuzz name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${T_LIBS})
endfunction()

# kv_add_child_folders(): add_subdirectory for every folder below the current one that has a
# CMakeLists.txt, so that each area's tests, benchmarks and fuzz targets stay in their own folder.
macro(kv_add_child_folders)
  file(GLOB _kv_children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _kv_children)
  foreach(_kv_child IN LISTS _kv_children)
    if(IS_DIRECTORY ${_kv_child} AND EXISTS ${_kv_child}/CMakeLists.txt)
      add_subdirectory(${_kv_child})
    endif()
  endforeach()
endmacro()
