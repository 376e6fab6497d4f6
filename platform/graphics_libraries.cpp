// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics_libraries.h"

#ifndef _WIN32
#include <dlfcn.h>

#include <initializer_list>

void KeepGraphicsLibrariesLoaded() {
    for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0",
                                "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        // A library that is not there is simply not kept.
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
}
#else
void KeepGraphicsLibrariesLoaded() {}
#endif
