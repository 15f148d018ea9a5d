// Leak-checker defaults of the wingrun executable and of the test programs that open SDL (used
// only in sanitizer builds): the session bus library SDL opens keeps a buffer for the life of
// the process, which is not a leak of the game. Only those programs link this file.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
