// fontconfig keeps a little memory from parsing its configuration for the life of the process;
// LeakSanitizer (sanitizer builds only) is told to expect it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
