// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's start-up under the leak checker.
//
// SDL keeps what it allocates while it starts the video and audio subsystems, makes the
// window and the GL context, until the process ends. Its library has no frame pointers, so
// the checker's stacks stop at its first frame and no suppression by name could tell those
// allocations from a mixer chunk the game loses later. Instead the allocations made between
// BeginSdlStartUp and EndSdlStartUp are left out of leak checking; everything SDL allocates
// afterwards is checked. Nothing at all outside a sanitizer build.
#pragma once

//
// The graphics libraries are kept loaded under the checker too (KeepGraphicsLibrariesLoaded),
// so what they leave at exit still carries their names and their suppressions hold.
#include "platform/graphics_libraries.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
inline void BeginSdlStartUp() {
    __lsan_disable();
}
inline void EndSdlStartUp() {
    __lsan_enable();
}
inline void KeepGraphicsForLeakCheck() {
    KeepGraphicsLibrariesLoaded();
}
#else
inline void BeginSdlStartUp() {}
inline void EndSdlStartUp() {}
inline void KeepGraphicsForLeakCheck() {}
#endif
