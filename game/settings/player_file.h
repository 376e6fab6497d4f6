// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the game and the settings program open a file a player owns for reading.
//
// Settings, options, equipment, roster, records, replays and pictures all come through
// OpenPlayerFile. Anything at the path that is not a regular file (a named pipe, a folder, a
// socket, a device) is refused as if nothing were there, and the open itself never waits: a
// pipe with no writer would otherwise stop the game before its first frame. Links are
// followed, so a data or textures folder that is a link to the installed one still reads.
//
// Plain C++ with no SDL or OpenGL, so the setup program links it too.
#pragma once

#include <cstdio>

// The file opened for reading ("r" or "rb"), or null when it is missing, cannot be opened
// or is not a regular file. The caller closes it with fclose.
FILE* OpenPlayerFile(const char* path, const char* mode);

// Whether the path names a regular file that could be opened for reading now.
bool PlayerFileReadable(const char* path);
