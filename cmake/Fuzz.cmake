# Everything the fuzz targets link is built with libFuzzer's coverage hooks and
# under ASan and UBSan, so that a fault anywhere in the engine stops the run.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
