// ThreadSanitizer's suppressions, built into every program of the sanitizer build (so that they
// hold wherever it runs, the installed game included). SDL2 is not built for the sanitizer: it
// guards what its threads share (the pixel formats that two picture helpers decoding at once both
// use) with spinlocks of inline atomics that the sanitizer cannot see, and takes the block handed
// between them for a race.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libSDL2-2.0.so.0\n";
}
