// Linked into every test binary: leaks inside the window system's own
// libraries (X11, D-Bus, drivers) are not ours and cannot be fixed here.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libdbus-1.so\n"
           "leak:libGLX\n"
           "leak:libEGL\n"
           "leak:libGL\n";
}
