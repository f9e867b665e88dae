# The whole build under AddressSanitizer and UndefinedBehaviorSanitizer, for
# `make check-sanitize`. Every report stops the test that made it.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
add_link_options(-fsanitize=address,undefined)

# What kavelo_add_test gives every test: halt at the first report, and leave
# alone only what the suppression files name.
set(KAVELO_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/lsan.supp:print_suppressions=0")
