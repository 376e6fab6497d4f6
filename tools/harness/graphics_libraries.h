// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the graphics libraries loaded for the life of the process.
//
// Tearing the game window down unloads Mesa; the leak checker could then no longer tell
// Mesa's leftovers (suppressed by library name) from the game's own, and reports them. A
// program that closes its window before it ends calls this first.
#pragma once

void KeepGraphicsLibrariesLoaded();
