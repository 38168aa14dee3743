function(fennimar_sanitize target)
  if(FENNIMAR_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(FENNIMAR_FUZZ)
    # Coverage for the fuzzer in every project library; the fuzz targets link libFuzzer itself.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link)
  endif()
endfunction()
