/*
 * Defines the GL pointers the header declares and fills them from the current context through SDL.
 * Load needs a current context and must succeed before the pointers are called; it also records
 * the state that Loaded and SoftwareRasterizer report.
 */
#include "engine/render/Gl.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace engine::gl {

#define VOXA_GL_DEFINE(type, name, symbol) type name = nullptr;
VOXA_GL_FUNCTIONS(VOXA_GL_DEFINE)
#undef VOXA_GL_DEFINE

namespace {
bool loaded = false;
bool software = false;
}  // namespace

bool Load() {
    bool ok = true;
// A missing function is logged and loading goes on, so one run names all that the driver lacks.
#define VOXA_GL_LOAD(type, name, symbol)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));         \
    if (name == nullptr) {                                                 \
        Log::Error(std::string("render: the GL driver lacks ") + #symbol); \
        ok = false;                                                        \
    }
    VOXA_GL_FUNCTIONS(VOXA_GL_LOAD)
#undef VOXA_GL_LOAD
    loaded = ok;
    software = false;
    // GetString is itself a loaded pointer, so the renderer is asked for only when none is null.
    if (ok) {
        const char* renderer = reinterpret_cast<const char*>(GetString(GL_RENDERER));
        std::string r = renderer != nullptr ? renderer : "";
        software = r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos;
    }
    return ok;
}

bool Loaded() {
    return loaded;
}

bool SoftwareRasterizer() {
    return software;
}

bool CheckErrors(const char* where) {
    if (!loaded) {
        return false;
    }
    bool clean = true;
    // GL can hold several error flags and GetError clears one per call; the cap ends the loop
    // whatever the driver reports.
    for (int i = 0; i < 8; ++i) {
        GLenum e = GetError();
        if (e == GL_NO_ERROR) {
            break;
        }
        clean = false;
        Log::Error(std::string("render: GL error 0x") + std::to_string(unsigned(e)) + " at " + where);
    }
    return clean;
}

}  // namespace engine::gl
