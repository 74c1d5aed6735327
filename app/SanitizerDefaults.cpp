// Built into the game only with the sanitizers (VOXA_SANITIZE). Mesa's software driver keeps a few
// allocations until the process ends and is unloaded with the last GL context, so LeakSanitizer
// saw them in frames of no module, which no suppression by library can match: every run of the
// windowed game ended with exit code 1. Loading the driver once more with RTLD_NODELETE keeps it
// mapped, and the suppressions below (the list of tests/render/lsan.supp) name its libraries, so a
// leak of ours still shows.

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n"
           "leak:/dri/\n";
}

namespace {

struct KeepDriverLoaded {
    KeepDriverLoaded() {
        for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so",
                                "libEGL_mesa.so.0", "libGLX_mesa.so.0"}) {
            dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        }
    }
};

const KeepDriverLoaded keep;

}  // namespace
