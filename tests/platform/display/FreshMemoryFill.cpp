// The address sanitizer's allocator fills fresh memory with this byte (the
// pattern PackagePngTest looks for), over the whole of each allocation rather
// than its first 4 KiB; leak checking stays on.
extern "C" const char* __asan_default_options() { return "malloc_fill_byte=165:max_malloc_fill_size=268435456"; }
