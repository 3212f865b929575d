# Warning flags for our own targets, and the optional sanitizer and fuzzing builds.
option(NOLK_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(NOLK_FUZZ "Build only the core and its libFuzzer targets (clang, no Qt)" OFF)

# Any report of the sanitizers ends the run, so a test cannot pass over one.
set(NOLK_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

if(NOLK_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "NOLK_FUZZ needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++-16")
endif()

function(nolk_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(NOLK_SANITIZE OR NOLK_FUZZ)
        target_compile_options(${target} PRIVATE ${NOLK_SANITIZER_FLAGS})
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(NOLK_SANITIZE)
        # As the sanitizers advise: -O1 finds the same faults and halves the build (CI builds it).
        target_compile_options(${target} PRIVATE -O1 -g1)
    endif()
    if(NOLK_FUZZ)
        # Coverage for the fuzzer in every object; the fuzzer's main is linked by the targets.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()
