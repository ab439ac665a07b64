# Sanitizer and fuzzing builds.
#
#   -DPINHAVEN_SANITIZE=ON         AddressSanitizer + UndefinedBehaviorSanitizer
#                                  (what `scripts/test --sanitize` builds);
#                                  any undefined behaviour stops the program.
#   -DPINHAVEN_SANITIZE_THREAD=ON  ThreadSanitizer
#   -DPINHAVEN_FUZZ=ON             the libFuzzer programs of tests/fuzz/ (clang
#                                  only; what `scripts/fuzz` builds)
option(PINHAVEN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PINHAVEN_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
option(PINHAVEN_FUZZ "Build the libFuzzer programs (needs clang)" OFF)

if(PINHAVEN_SANITIZE AND PINHAVEN_SANITIZE_THREAD)
    message(FATAL_ERROR "PINHAVEN_SANITIZE and PINHAVEN_SANITIZE_THREAD cannot be combined")
endif()
if(PINHAVEN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PINHAVEN_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
endif()

if(PINHAVEN_SANITIZE OR PINHAVEN_FUZZ)
    set(PINHAVEN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                 -fno-omit-frame-pointer -g)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's -fsanitize=undefined leaves out a float converted to an
        # integer (or a double to a float) that cannot hold it.
        list(APPEND PINHAVEN_SANITIZER_FLAGS -fsanitize=float-cast-overflow)
    endif()
    add_compile_options(${PINHAVEN_SANITIZER_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endif()
if(PINHAVEN_FUZZ)
    # Every object carries the coverage the fuzzer steers by; only the fuzz
    # programs link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(PINHAVEN_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -g)
    add_link_options(-fsanitize=thread)
endif()
