# The libFuzzer targets (tests/fuzz/fuzz_*.cpp), built with clang into the
# build directory's top (tools/fuzz.sh configures build/fuzz with this). The
# pure logic is instrumented for coverage and, like the targets, built with
# AddressSanitizer and UndefinedBehaviorSanitizer; any finding stops the run.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
endif()
set(ZV_FUZZ_FLAGS -g -O1 -fno-omit-frame-pointer
    -fsanitize=address,undefined -fno-sanitize-recover=all)
target_compile_options(zvpure PRIVATE ${ZV_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)

file(GLOB FUZZERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
foreach(src ${FUZZERS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE zvpure)
    target_compile_options(${name} PRIVATE ${ZV_FUZZ_FLAGS} -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE ${ZV_FUZZ_FLAGS} -fsanitize=fuzzer)
endforeach()
