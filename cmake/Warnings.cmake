# Shared compile settings for every target of the game.
add_library(rushfire_options INTERFACE)
target_compile_options(rushfire_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
# JSON library exceptions name the path of the faulty value, so content errors can point at it.
# It changes the library's ABI: every target must agree, hence here.
target_compile_definitions(rushfire_options INTERFACE JSON_DIAGNOSTICS=1)
set(RUSHFIRE_GCC $<CXX_COMPILER_ID:GNU>)
# Files silence GCC-only warnings around single lines (#pragma GCC diagnostic ignored "-Wrestrict");
# clang does not know those names.
target_compile_options(rushfire_options INTERFACE $<$<CXX_COMPILER_ID:Clang>:-Wno-unknown-warning-option>)
if(CMAKE_UNITY_BUILD)
  # Unity batches include .cpp files into one another; types in anonymous namespaces then look
  # like header types to GCC's warning.
  target_compile_options(rushfire_options INTERFACE $<${RUSHFIRE_GCC}:-Wno-subobject-linkage>)
endif()
# Programs record only the shared libraries they call into: a library named on a link line but
# not used costs every start a load and its relocations.
target_link_options(rushfire_options INTERFACE $<$<PLATFORM_ID:Linux>:LINKER:--as-needed>)
if(RUSHFIRE_WERROR)
  target_compile_options(rushfire_options INTERFACE -Werror)
endif()
if(RUSHFIRE_SANITIZE)
  # float-cast-overflow: a float converted to an integer type that cannot hold it (GCC leaves it
  # out of "undefined"). Every report stops the program.
  set(sanitizers address,undefined,float-cast-overflow)
  # The instrumented code makes GCC's maybe-uninitialized analysis report standard-library
  # internals (std::regex, std::function) that are fine; the plain build keeps the warning.
  target_compile_options(rushfire_options INTERFACE -fsanitize=${sanitizers} -fno-omit-frame-pointer
                         -fno-sanitize-recover=all $<${RUSHFIRE_GCC}:-Wno-maybe-uninitialized>)
  target_link_options(rushfire_options INTERFACE -fsanitize=${sanitizers})
endif()
if(RUSHFIRE_FUZZ)
  # The libraries carry libFuzzer's coverage hooks; only the fuzz targets link its driver.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RUSHFIRE_FUZZ needs clang (libFuzzer): configure with CXX=clang++-14 CC=clang-14")
  endif()
  add_library(rushfire_fuzz_coverage INTERFACE)
  target_compile_options(rushfire_fuzz_coverage INTERFACE -fsanitize=fuzzer-no-link)
  # clang 14 cannot assemble the function-type check's prologue data beside the coverage hooks in
  # coroutine code ("Cannot represent a difference across sections"): that one check is left out.
  target_compile_options(rushfire_options INTERFACE -fno-sanitize=function)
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
  if(RUSHFIRE_FUZZ)
    target_link_libraries(${name} PRIVATE rushfire_fuzz_coverage)
  endif()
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
