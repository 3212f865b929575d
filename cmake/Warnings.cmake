# Warning flags for our own targets, and an optional sanitizer build.
option(NOLK_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

function(nolk_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(NOLK_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()
