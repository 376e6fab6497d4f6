// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the graphics libraries loaded for the life of the process.
//
// Closing the window unloads Mesa; the leak checker, which runs after that, could then no
// longer tell Mesa's leftovers (suppressed by library name) from the game's own and reports
// them as frames of an unknown module. The game calls this when it starts video under the
// leak checker; a test or tool that closes its window before it ends calls it first. Nothing
// on Windows.
#pragma once

void KeepGraphicsLibrariesLoaded();
