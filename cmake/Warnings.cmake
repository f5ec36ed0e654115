# Shared compile settings for every target of the game.
add_library(rushfire_options INTERFACE)
target_compile_options(rushfire_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
# JSON library exceptions name the path of the faulty value, so content errors can point at it.
# It changes the library's ABI: every target must agree, hence here.
target_compile_definitions(rushfire_options INTERFACE JSON_DIAGNOSTICS=1)
if(CMAKE_UNITY_BUILD)
  # Unity batches include .cpp files into one another; types in anonymous namespaces then look
  # like header types to this warning.
  target_compile_options(rushfire_options INTERFACE -Wno-subobject-linkage)
endif()
if(RUSHFIRE_WERROR)
  target_compile_options(rushfire_options INTERFACE -Werror)
endif()
if(RUSHFIRE_SANITIZE)
  # The instrumented code makes GCC's maybe-uninitialized analysis report standard-library
  # internals (std::regex, std::function) that are fine; the plain build keeps the warning.
  target_compile_options(rushfire_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined -Wno-maybe-uninitialized)
  target_link_options(rushfire_options INTERFACE -fsanitize=address,undefined)
endif()
if(RUSHFIRE_DEVELOPER)
  target_compile_definitions(rushfire_options INTERFACE RUSHFIRE_DEVELOPER=1)
endif()

# rushfire_library(NAME DIR DEPS...) : a static library of every .cpp under the folder.
function(rushfire_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A folder that has only headers so far still makes a library others can link.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_placeholder.cpp)
    file(WRITE ${placeholder} "// no sources yet\n")
    set(srcs ${placeholder})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC rushfire_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# rushfire_test(NAME SOURCES... LIBS ...) : a GoogleTest executable registered with ctest.
function(rushfire_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE rushfire_options ${ARG_LIBS} GTest::gtest GTest::gtest_main
                        GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
                       "RUSHFIRE_ASSETS=${CMAKE_SOURCE_DIR}/assets;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# rushfire_bench(NAME SOURCES... LIBS ...) : a Google Benchmark program (not run by ctest).
function(rushfire_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE rushfire_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
