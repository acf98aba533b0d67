# Helpers shared by every subsystem's CMakeLists.

set(VOLCREST_WARNINGS -Wall -Wextra -Wpedantic)
if(VOLCREST_WERROR)
  list(APPEND VOLCREST_WARNINGS -Werror)
endif()

# Test programs are compiled without optimisation: their own code sets up cases and compares, and
# at -O2 with debug information it took twice as long to compile as the code it tests. The libraries
# under test keep the build type's optimisation, so the numbers the tests see are the programs' own.
set(VOLCREST_TEST_OPTIONS -O0)

# GCC's links go through gold where the toolchain has it: it links the test programs, with their
# debug information, in about half the time of the default linker. (Clang, for the fuzzers, keeps
# its own choice: gold warns on its sanitizer runtime's local symbols.)
include(CheckLinkerFlag)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  check_linker_flag(CXX -fuse-ld=gold VOLCREST_HAS_GOLD)
endif()
if(VOLCREST_HAS_GOLD)
  add_link_options(-fuse-ld=gold)
endif()

# Precompiled headers. Most of the compile time of a window or a test source goes into the Qt and
# GoogleTest headers, so each family's headers are compiled once, by a small holder target built
# with the same options as the family (GCC only uses a precompiled header built like the source
# that includes it), and every target of the family reuses them.
option(VOLCREST_PCH "Compile the Qt and GoogleTest headers once per family and reuse them" ON)
set(VOLCREST_PCH_QT
  <QApplication> <QWidget> <QDialog> <QPainter> <QImage> <QPixmap> <QString> <QStringList>
  <QPushButton> <QLineEdit> <QComboBox> <QLabel> <QTableWidget> <QTabWidget> <QTabBar>
  <QMouseEvent> <QKeyEvent> <QTimer> <QFont> <QFontMetrics> <QColor> <QPalette> <QFile> <QFileInfo>
  <QDir> <QSvgRenderer>)
set(VOLCREST_PCH_STD <string> <vector> <map> <functional> <memory> <optional> <cmath> <cstdint>
  <algorithm> <filesystem> <fstream> <sstream>)

# The holder of one family's headers: volcrest_pch_<family>; made on first use.
# Families: ui (window libraries), test_core (engine tests), test_gui (window tests).
function(volcrest_use_pch target family)
  if(NOT VOLCREST_PCH)
    return()
  endif()
  set(holder volcrest_pch_${family})
  if(NOT TARGET ${holder})
    set(src ${PROJECT_BINARY_DIR}/pch/${family}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// Holds the precompiled headers of one family of targets.\n")
    endif()
    add_library(${holder} STATIC ${src})
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
    if(family STREQUAL "ui")
      target_compile_options(${holder} PRIVATE ${VOLCREST_WARNINGS})
      target_link_libraries(${holder} PRIVATE Qt6::Widgets Qt6::Svg)
      target_precompile_headers(${holder} PRIVATE ${VOLCREST_PCH_STD} ${VOLCREST_PCH_QT})
    elseif(family STREQUAL "test_core")
      target_compile_options(${holder} PRIVATE ${VOLCREST_WARNINGS} ${VOLCREST_TEST_OPTIONS})
      target_link_libraries(${holder} PRIVATE GTest::gtest)
      target_precompile_headers(${holder} PRIVATE ${VOLCREST_PCH_STD} <gtest/gtest.h>)
    else()
      target_compile_options(${holder} PRIVATE ${VOLCREST_WARNINGS} ${VOLCREST_TEST_OPTIONS})
      target_link_libraries(${holder} PRIVATE GTest::gtest Qt6::Widgets Qt6::Svg)
      target_precompile_headers(${holder} PRIVATE ${VOLCREST_PCH_STD} <gtest/gtest.h> ${VOLCREST_PCH_QT})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# Every header is reachable only through the library it belongs to. The build tree holds one
# include folder per library, include/<library>/<source folder>/<header>, whose entries are links
# to the headers in the sources; a library gives its folder to whoever links it, and no target
# sees the source root. So a target that includes a header of a library it does not link fails to
# build instead of building silently. A library's headers: X.h beside each of its sources X.cpp,
# and the header-only files it names after HEADERS.
function(volcrest_expose_headers name scope)
  set(dir ${PROJECT_BINARY_DIR}/include/${name})
  foreach(h ${ARGN})
    get_filename_component(abs ${h} ABSOLUTE)
    if(NOT EXISTS ${abs})
      message(FATAL_ERROR "${name}: the header ${h} does not exist")
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    get_filename_component(parent ${dir}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${abs} ${dir}/${rel} SYMBOLIC)
  endforeach()
  target_include_directories(${name} ${scope} ${dir})
endfunction()

# The headers of a library made of `sources` plus `headers`: see volcrest_expose_headers.
function(volcrest_library_headers name sources headers)
  set(found ${headers})
  foreach(src ${sources})
    get_filename_component(abs ${src} ABSOLUTE)
    if(abs MATCHES "\\.h$")
      list(APPEND found ${abs})
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" header ${abs})
    if(EXISTS ${header})
      list(APPEND found ${header})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  volcrest_expose_headers(${name} PUBLIC ${found})
endfunction()

# A header-only library of the current folder: every header in it.
function(volcrest_header_library name)
  add_library(${name} INTERFACE)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  volcrest_expose_headers(${name} INTERFACE ${headers})
endfunction()

# An engine library: plain C++, never linked with Qt, so reaching for Qt fails to build.
# volcrest_core_library(name a.cpp b.cpp ... [HEADERS only-header.h ...])
function(volcrest_core_library name)
  cmake_parse_arguments(L "" "" "HEADERS" ${ARGN})
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${VOLCREST_WARNINGS})
  volcrest_library_headers(${name} "${L_UNPARSED_ARGUMENTS}" "${L_HEADERS}")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
endfunction()

# A window library: links Qt and the dialog toolkit.
# volcrest_ui_library(name a.cpp b.cpp ... [HEADERS only-header.h ...])
function(volcrest_ui_library name)
  if(NOT VOLCREST_GUI)
    message(FATAL_ERROR "${name} is a window library and needs VOLCREST_GUI (Qt).")
  endif()
  cmake_parse_arguments(L "" "" "HEADERS" ${ARGN})
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${VOLCREST_WARNINGS})
  volcrest_library_headers(${name} "${L_UNPARSED_ARGUMENTS}" "${L_HEADERS}")
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Svg)
  volcrest_use_pch(${name} ui)
endfunction()

# A GoogleTest executable registered with CTest, on the suite's own main (tests/TestMain.cpp).
# LABELS: core (engines) or gui (windows).
# volcrest_test(NAME name LABEL core SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(volcrest_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_compile_options(${T_NAME} PRIVATE ${VOLCREST_WARNINGS} ${VOLCREST_TEST_OPTIONS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} volcrest_test_main GTest::gtest)
  target_compile_definitions(${T_NAME} PRIVATE
    VOLCREST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VOLCREST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT T_LABEL)
    set(T_LABEL core)
  endif()
  volcrest_use_pch(${T_NAME} test_${T_LABEL})
  if(T_LABEL STREQUAL "gui")
    set_property(GLOBAL APPEND PROPERTY VOLCREST_WINDOW_TESTS ${T_NAME})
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
  # The benchmarks share the tests' small helpers (a temporary folder, say).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_compile_definitions(${name} PRIVATE
    VOLCREST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VOLCREST_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# A libFuzzer target (clang only), named fuzz_<what>: volcrest_fuzz(fuzz_x SOURCES f.cpp LIBS lib)
function(volcrest_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  # The fuzz targets share their helpers (fuzz/FuzzFolder.h, say).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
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

# What running the programs needs (the programs and the data files beside them): the target
# `programs` builds these and nothing else, so a first `make run` builds no test or benchmark.
function(volcrest_program_part target)
  set_property(GLOBAL APPEND PROPERTY VOLCREST_PROGRAM_PARTS ${target})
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
  volcrest_program_part(data_${ident})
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
