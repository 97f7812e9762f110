# Warnings and sanitizers for every target of ours, through one interface library.
add_library(rustmere_options INTERFACE)
target_compile_options(rustmere_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)
if(RUSTMERE_WERROR)
  target_compile_options(rustmere_options INTERFACE -Werror)
endif()
if(RUSTMERE_SANITIZE)
  target_compile_options(rustmere_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(rustmere_options INTERFACE -fsanitize=address,undefined)
endif()
