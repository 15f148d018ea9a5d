// Leak-checker defaults of the wingrun executable (used only in sanitizer builds): the session
// bus library keeps a buffer for the life of the process, which is not a leak of the game.
// Only the executable links this file.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
