// Leak-checker defaults of the window tests: the session bus library SDL opens keeps a buffer
// for the life of the process, which is not a leak of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
