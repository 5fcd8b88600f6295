// What the leak check of the sanitized build leaves out of its count at the program's end.
//
// libdbus keeps a block for the process that nothing frees (SDL's use of the session bus makes
// it), so every ordinary end would report it and fail. The line matches only a block made with a
// frame in libdbus itself. That it was left out is not printed at each end.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif
#endif
