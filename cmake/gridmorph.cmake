# Helpers shared by every folder's CMakeLists.

# Our own code builds with all warnings, as errors with GM_WERROR.
#
# GCC 12 reports a bogus -Wrestrict at -O3 (the packager's Release build) in
# libstdc++'s operator+(const char*, std::string&&), i.e. on every
# "literal" + std::to_string(n) (GCC bug 105651): the string it prepends to
# is a temporary that cannot overlap the literal. The idiom is in a dozen
# places across src/ and tests/, so one line per place would not last; the
# warning is off for GCC 12 alone and stays on for other GCC releases and
# for Clang.
set(gm_warnings -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND gm_warnings -Wno-restrict)
endif()
if(GM_WERROR)
  list(APPEND gm_warnings -Werror)
endif()
function(gm_strict target)
  target_compile_options(${target} PRIVATE ${gm_warnings})
endfunction()

# gm_library(name SOURCES ... [DEPS ...]): a static library of our own code
# whose headers are included as "folder/file.h" from src/.
function(gm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  gm_strict(${name})
endfunction()

find_package(Threads REQUIRED)
# On Windows every program carries the version resource, which is where it
# reads its own version from (tests included, so that they see 1.1 too).
# The programs also carry an icon and a manifest (gm_windows_resources).
if(WIN32)
  enable_language(RC)
  configure_file(${PROJECT_SOURCE_DIR}/src/platform/win32/version.rc.in ${PROJECT_BINARY_DIR}/version.rc @ONLY)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_resources.cmake)
endif()
function(gm_version_resource target)
  if(WIN32)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/version.rc)
  endif()
endfunction()

if(BUILD_TESTING)
  if(CMAKE_CROSSCOMPILING)
    # No GoogleTest libraries for the target: build them from the sources
    # Debian's googletest package ships (they define GTest::gtest and the rest).
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
endif()
# A cross build's tests run under an emulator (Wine), set up by whoever runs
# ctest (scripts/test-windows: a private prefix, the Japanese locale): the
# test cases are listed then, not while building.
if(CMAKE_CROSSCOMPILING)
  set(gm_discovery_mode PRE_TEST)
else()
  set(gm_discovery_mode POST_BUILD)
endif()

# gm_test(name SOURCES ... [DEPS ...] [LABELS ...] [TIMEOUT s] [RESOURCE_LOCK name])
# One GoogleTest executable; every test case in it becomes a CTest test
# with a timeout, so nothing can hang CI. Labels: "core" for Qt-free tests
# (also run under the sanitizers), "qt" for widget tests, "external" for
# checks that start other programs. Each links gm_test_platform
# (tests/support/platform), the tests' own access to the operating system.
# Test cases that share a RESOURCE_LOCK never run at the same time. Each
# program has a cache folder of its own (support/private_cache.cc), so that
# nothing a test saves or notes reaches the real user's.
function(gm_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;RESOURCE_LOCK" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS core)
  endif()
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/private_cache.cc)
  gm_version_resource(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} gm_test_platform GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    GM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    GM_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests"
    GM_SYSTEM_PYTHON="/usr/bin/python3")
  gm_strict(${name})
  set(lock "")
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE ${gm_discovery_mode}
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}"
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${lock})
endfunction()
