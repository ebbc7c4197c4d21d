// Linked into the test binaries that open a real window: the drivers SDL
// loads and unloads leak at exit where no suppression can name them, so
// leak checking is left to the other binaries, which cover our code.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
