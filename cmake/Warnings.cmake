# Warnings are errors everywhere; the sanitizer build adds ASan and UBSan to every target, the fuzz build
# libFuzzer's coverage as well (the fuzz targets link the fuzzer itself, fuzz/CMakeLists.txt).
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                    -Woverloaded-virtual -Wpedantic -Werror)

if(DROVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(DROVANE_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
