# Helpers that declare the programs, their tests and their delivered files.
#
#   vek_add_program(NAME <exe> LIBRARY <lib> SOURCES <files> [DEPENDS <targets>])
#     A library target with the program's windows and logic, and a thin
#     executable from main.cpp in the program's folder, built into the program folder.
#     The executable is one of the global property VEK_PROGRAMS (the target
#     vek_run builds them all, without the tests).
#
#   vek_add_test(NAME <test> SOURCES <files> DEPENDS <targets> [GUI])
#     A GoogleTest executable registered with ctest. GUI tests get a main() that
#     creates a QApplication on the offscreen platform unless one is set.
#
#   vek_library_defaults(<target>)
#     Warnings and the Qt string-cast guards of every library target.
#
#   vek_deliver(FILES <files>)
#     Copies delivered files into the program folder.

function(vek_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Libraries: warnings, and no implicit conversion between QString and 8-bit
# text (every literal says its encoding) nor Qt's foreach.
function(vek_library_defaults target)
  vek_set_warnings(${target})
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH)
endfunction()

function(vek_add_program)
  cmake_parse_arguments(P "" "NAME;LIBRARY" "SOURCES;DEPENDS" ${ARGN})
  add_library(${P_LIBRARY} STATIC ${P_SOURCES})
  target_include_directories(${P_LIBRARY} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${P_LIBRARY} PUBLIC ${P_DEPENDS})
  vek_library_defaults(${P_LIBRARY})
  add_executable(${P_NAME} main.cpp)
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBRARY})
  vek_set_warnings(${P_NAME})
  set_property(GLOBAL APPEND PROPERTY VEK_PROGRAMS ${P_NAME})
endfunction()

function(vek_add_test)
  if(NOT VEK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE ${T_DEPENDS} vek_gui_test_main GTest::gmock)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_DEPENDS} GTest::gmock GTest::gtest_main)
  endif()
  vek_set_warnings(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VEK_TEST_PROGRAM_DIR=${VEK_PROGRAM_DIR};VEK_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 300)
endfunction()

function(vek_deliver)
  cmake_parse_arguments(D "" "" "FILES" ${ARGN})
  foreach(f ${D_FILES})
    get_filename_component(name "${f}" NAME)
    configure_file("${f}" "${VEK_PROGRAM_DIR}/${name}" COPYONLY)
  endforeach()
endfunction()
