# Warnings are errors on our own code only; library headers come in as system
# includes through their imported targets.
function(pinhaven_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Werror
        -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wno-missing-field-initializers)
endfunction()
