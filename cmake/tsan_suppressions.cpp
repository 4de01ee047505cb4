// ThreadSanitizer's suppressions, built into every program of the sanitizer build (so that they
// hold wherever it runs, the installed game included), for libraries that are not built for the
// sanitizer and guard what their threads share with atomics or futexes of their own, which it
// cannot see: it takes what they hand between threads for a race.
//   SDL2: the pixel formats that two picture helpers decoding at once both use.
//   Mesa's software GL (llvmpipe, in swrast_dri.so): its drawing threads, fed by the GPU renderer.
//   The Java VM of the bridge tests (libjvm.so): its own threads and locks.
//   The dynamic linker (ld-linux*.so): libraries opened on a helper thread (a picture's decoder)
//   while the main thread opens or closes others (GL's driver) are kept apart by its own lock.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libSDL2-2.0.so.0\n"
           "race:swrast_dri.so\n"
           "race:libjvm.so\n"
           "race:ld-linux\n";
}
