// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the game and the settings program write a file a player owns.
//
// Settings, equipment, records and replays all go through WriteFileAtomically: the bytes
// go to a temporary file beside the target, every write, the flush, the fsync and the close
// are checked, and only then is the temporary file renamed over the old one. A failure at
// any step removes the temporary file and leaves the old file exactly as it was, so a full
// disk or a crash mid-save never empties a file.
//
// Plain C++ with no SDL or OpenGL, so the setup program links it too.
#pragma once

#include <cstddef>

// Replaces the file's content with the bytes. False (and the old file untouched) when any
// step fails.
bool WriteFileAtomically(const char* path, const void* bytes, size_t size);
