# One static library per folder, so that each layer builds on its own and a
# half-finished folder never breaks the ones beside it.

function(crowdrun_warnings target)
  # GCC 12 reports overlapping copies inside std::string's own inlined code
  # at -O2 (a known false positive), so -Wrestrict would fail good code.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(CROWDRUN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A folder's web/ subfolder holds the web build's variants of its sources:
# web/X.cpp takes the place of X.cpp in the web build and is left out of
# every other build.
function(crowdrun_platform_sources out folder)
  set(web ${CMAKE_SOURCE_DIR}/${folder}/web)
  set(result ${${out}})
  list(FILTER result EXCLUDE REGEX "^${web}/")
  if(EMSCRIPTEN)
    file(GLOB variants CONFIGURE_DEPENDS ${web}/*.cpp)
    foreach(variant ${variants})
      get_filename_component(name ${variant} NAME)
      list(REMOVE_ITEM result ${CMAKE_SOURCE_DIR}/${folder}/${name})
    endforeach()
    list(APPEND result ${variants})
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# crowdrun_module(<target> <folder> DEPS <targets...> [INCLUDES <dirs...>])
function(crowdrun_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  crowdrun_platform_sources(sources ${folder})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${ARG_INCLUDES})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    crowdrun_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR} ${ARG_INCLUDES})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# crowdrun_test(<name> <folder> DEPS <targets...> [LOCK <resource>]): one
# GoogleTest program per folder under tests/. Tests of programs that name the
# same LOCK never run at the same time.
function(crowdrun_test name folder)
  cmake_parse_arguments(ARG "" "LOCK" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE CROWDRUN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  crowdrun_warnings(${name})
  set(properties ENVIRONMENT "CROWDRUN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(ARG_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_LOCK})
  endif()
  # Every parameterised suite names its cases; the raw parameter stays out of the names.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES ${properties})
endfunction()
