# Sanitizer builds: with ZANTIVO_SANITIZE every target of ours, through
# zantivo_strict, is built and linked with AddressSanitizer (leaks included)
# and UndefinedBehaviorSanitizer. Qt and the web engine are not instrumented;
# their memory is still watched through the allocator ASan puts in place.
option(ZANTIVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZANTIVO_SANITIZE)
    set(zantivo_sanitizer_flags -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_compile_options(zantivo_strict INTERFACE ${zantivo_sanitizer_flags})
    target_link_options(zantivo_strict INTERFACE ${zantivo_sanitizer_flags})
endif()
