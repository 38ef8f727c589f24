# SPDX-License-Identifier: MIT
# The Linux build: the Qt 6 window, its package, fuzzers, sanitizers and benchmarks.

# A build of its own (scripts/fuzz): everything, calc included, is compiled
# for libFuzzer's coverage and with the address and undefined-behaviour checks.
option(PROGRESSION_FUZZERS "Build the libFuzzer targets (clang only)" OFF)
if(PROGRESSION_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzzers need clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
endif()

# A build of its own (scripts/test makes it in build-asan/): every target,
# tests included, checked for memory errors, leaks and undefined behaviour.
option(PROGRESSION_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(PROGRESSION_SANITIZE)
    set(sanitizer_flags
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${sanitizer_flags})
    add_link_options(${sanitizer_flags})
    # Leak checking is on by default on Linux; say so, so that no inherited
    # ASAN_OPTIONS can turn it off. Every test gets these (tests/).
    set(PROGRESSION_TEST_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
        "UBSAN_OPTIONS=print_stacktrace=1")
endif()

# Before Qt's project set-up: the calculator and the window's description are
# toolkit-free, and get no Qt code generation.
add_subdirectory(calc)
add_subdirectory(window)

find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test)
qt_standard_project_setup()

# Names the launcher, the icon and the AppStream file, and the window's
# application id on Wayland. The .example domain is reserved for examples.
set(PROGRESSION_APP_ID example.trovenskaya_math.ArithmeticProgression)

add_subdirectory(window/qt)
add_subdirectory(app)
add_subdirectory(tools)
add_subdirectory(packaging)

if(BUILD_TESTING OR PROGRESSION_FUZZERS)
    add_subdirectory(fuzz)
endif()
if(BUILD_TESTING)
    add_subdirectory(tests)
endif()

# On wherever Google Benchmark is installed, except in the fuzzing build,
# nor in the sanitized one: where everything is instrumented, timings mean nothing.
find_package(benchmark QUIET)
include(CMakeDependentOption)
cmake_dependent_option(PROGRESSION_BENCHMARKS "Build the benchmarks" ON
    "benchmark_FOUND;NOT PROGRESSION_FUZZERS;NOT PROGRESSION_SANITIZE" OFF)
if(PROGRESSION_BENCHMARKS)
    add_subdirectory(bench)
endif()

# Start-up, click and scale figures for the window (scripts/bench-window).
option(PROGRESSION_WINDOW_BENCHMARKS "Build the window benchmarks (needs libxcb-damage)" OFF)
if(PROGRESSION_WINDOW_BENCHMARKS)
    add_subdirectory(bench/window)
endif()
