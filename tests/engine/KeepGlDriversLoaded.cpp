// LeakSanitizer can name a library only while it is mapped, and the GL drivers are unloaded
// with the last window. Kept loaded for the life of the test program, what they keep for
// themselves shows under their own names, which the suppressions file lists.
#include <dlfcn.h>

#include <initializer_list>

namespace {

[[maybe_unused]] const bool kKept = [] {
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

}  // namespace
