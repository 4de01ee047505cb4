// AddressSanitizer's defaults, built into every program of the sanitizer build.
//   intercept_tls_get_addr=0: GCC 12's runtime misreads the thread-local blocks of libraries
//   opened with dlopen (the font and picture libraries) on this glibc, and LeakSanitizer's scan at
//   exit then crashes on a block that does not exist ("Tracer caught signal 11"). Without the
//   interception those blocks are not scanned; what the opened libraries keep in them for the life
//   of the process is theirs, not the game's.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
