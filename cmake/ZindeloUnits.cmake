# Helpers that every folder's CMakeLists.txt uses, so that a folder's sources and tests are
# picked up by name without editing lists.

# zindelo_library(<target> ROOT <include root> [DEPS <targets or libs>...])
# A static library of every *.cpp/*.c in the current folder (an interface library while the
# folder has only headers), with <include root> as its public include directory.
function(zindelo_library target)
  cmake_parse_arguments(ARG "" "ROOT" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    target_include_directories(${target} PUBLIC ${ARG_ROOT})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${ARG_ROOT})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# zindelo_tests(<name> [DEPS <targets>...])
# <name>_tests from every *_test.cpp of the current folder, and <name>_threaded_tests, labelled
# "threaded" so that the ThreadSanitizer run picks them, from every *_threaded_test.cpp.
function(zindelo_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB _threaded CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_threaded_test.cpp)
  file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp)
  set(_plain ${_all})
  if(_threaded)
    list(REMOVE_ITEM _plain ${_threaded})
  endif()
  if(_plain)
    add_executable(${name}_tests ${_plain} ${_support})
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(_threaded)
    add_executable(${name}_threaded_tests ${_threaded} ${_support})
    target_link_libraries(${name}_threaded_tests PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_include_directories(${name}_threaded_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    gtest_discover_tests(${name}_threaded_tests DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES LABELS threaded)
  endif()
endfunction()
