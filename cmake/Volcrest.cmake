# Helpers shared by every subsystem's CMakeLists.

set(VOLCREST_WARNINGS -Wall -Wextra -Wpedantic)
if(VOLCREST_WERROR)
  list(APPEND VOLCREST_WARNINGS -Werror)
endif()

# An engine library: plain C++, never linked with Qt, so reaching for Qt fails to build.
function(volcrest_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE ${VOLCREST_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
endfunction()

# A window library: links Qt and the dialog toolkit.
function(volcrest_ui_library name)
  if(NOT VOLCREST_GUI)
    message(FATAL_ERROR "${name} is a window library and needs VOLCREST_GUI (Qt).")
  endif()
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE ${VOLCREST_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Svg)
endfunction()

# A GoogleTest executable registered with CTest, on the suite's own main (tests/TestMain.cpp).
# LABELS: core (engines) or gui (windows).
# volcrest_test(NAME name LABEL core SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(volcrest_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_compile_options(${T_NAME} PRIVATE ${VOLCREST_WARNINGS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} volcrest_test_main GTest::gtest)
  target_compile_definitions(${T_NAME} PRIVATE
    VOLCREST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VOLCREST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT T_LABEL)
    set(T_LABEL core)
  endif()
  # Parameterised cases are named by their generators; CMake would append a dump of the value.
  gtest_discover_tests(${T_NAME} NO_PRETTY_VALUES
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# A Google Benchmark executable.
function(volcrest_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${VOLCREST_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_compile_definitions(${name} PRIVATE
    VOLCREST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VOLCREST_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# A libFuzzer target (clang only), named fuzz_<what>: volcrest_fuzz(fuzz_x SOURCES f.cpp LIBS lib)
function(volcrest_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
endfunction()

# Windows that `make gallery` renders: the sources register their shots (see platform/ui/Gallery.h)
# and are compiled into the one volcrest-gallery program made at the end of the top CMakeLists.
# volcrest_gallery(SOURCES shots.cpp LIBS the_ui_lib)
function(volcrest_gallery)
  cmake_parse_arguments(G "" "" "SOURCES;LIBS" ${ARGN})
  foreach(s ${G_SOURCES})
    get_filename_component(abs ${s} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY VOLCREST_GALLERY_SOURCES ${abs})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VOLCREST_GALLERY_LIBS ${G_LIBS})
endfunction()

# Installed layout: the program folder holds the programs and their delivered data files, as the
# build tree's bin/ does; bin/volcrest links to the program.
set(VOLCREST_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/volcrest)

# The names of the data files delivered beside the programs (the end-to-end tests copy the program
# folder with exactly these).
function(volcrest_delivered name)
  set_property(GLOBAL APPEND PROPERTY VOLCREST_DELIVERED_FILES ${name})
endfunction()

# A delivered data file: copied beside the programs in the build tree and installed with them.
# volcrest_data_file(<source file> [<name in the program folder>])
function(volcrest_data_file src)
  get_filename_component(abs ${src} ABSOLUTE)
  if(ARGC GREATER 1)
    set(name ${ARGV1})
  else()
    get_filename_component(name ${src} NAME)
  endif()
  string(MD5 ident "${name}")
  add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${abs} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}
    DEPENDS ${abs} VERBATIM)
  add_custom_target(data_${ident} ALL DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
  install(FILES ${abs} DESTINATION ${VOLCREST_INSTALL_DIR} RENAME ${name})
  volcrest_delivered(${name})
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order.
function(volcrest_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
