// Mesa's software driver is unloaded when the last GL context goes, so the few
// allocations it keeps until exit would show up in the leak report without a
// module name that lsan.supp could match. Loading it once more with
// RTLD_NODELETE keeps it mapped, and the suppressions apply.

#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepDriverLoaded {
    KeepDriverLoaded() {
        for (const char* lib :
             {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so", "libEGL_mesa.so.0"}) {
            dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        }
    }
};

const KeepDriverLoaded keep;

}  // namespace
