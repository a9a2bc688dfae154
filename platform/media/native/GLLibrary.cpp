/*
 * Loads EGL and OpenGL ES 2 at run time and looks up the listed functions, once per process: a
 * failure is remembered too, and later calls of get return null again.
 */
#include "GLLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace media {

const GLLibrary* GLLibrary::get() {
    static const GLLibrary* library = [] {
        auto* made = new GLLibrary();
        if (made->open()) return static_cast<const GLLibrary*>(made);
        delete made;
        return static_cast<const GLLibrary*>(nullptr);
    }();
    return library;
}

bool GLLibrary::open() {
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    void* gles = egl ? dlopen("libGLESv2.so.2", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!gles) return false;
    bool complete = true;
    auto resolve = [&](auto& slot, const char* name) {
        // The first letter picks the library, egl names or gl names. One missing function makes
        // the whole load fail.
        void* f = dlsym(name[0] == 'e' ? egl : gles, name);
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(f);
        if (!f) complete = false;
    };
#define MEDIA_GL_RESOLVE(name) resolve(name, #name);
    MEDIA_GL_FUNCTIONS(MEDIA_GL_RESOLVE)
#undef MEDIA_GL_RESOLVE
    return complete;
}

}  // namespace media
