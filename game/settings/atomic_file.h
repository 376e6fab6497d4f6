// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the game and the settings program write a file a player owns.
//
// Settings, equipment, records and replays all go through WriteFileAtomically: the bytes
// go to a temporary file beside the target, every write, the flush, the fsync and the close
// are checked, and only then is the temporary file renamed over the old one. A failure at
// any step removes the temporary file and leaves the old file exactly as it was, so a full
// disk or a crash mid-save never empties a file.
//
// The temporary file gets a name no one can guess ("helm.zqd.tmp-Xy3k9Q") and is made only
// where nothing stands yet, never through a link, readable by its owner alone until it holds
// the whole content; then it takes the old file's permissions. A link at the target itself
// is replaced, never written through, so a save cannot change a file outside the folder.
//
// Plain C++ with no SDL or OpenGL, so the setup program links it too.
#pragma once

#include <cstddef>

// Replaces the file's content with the bytes. False (and the old file untouched) when any
// step fails; atomicWriteError then holds the errno of the step that failed.
bool WriteFileAtomically(const char* path, const void* bytes, size_t size);
extern int atomicWriteError;

// The same for a file that holds a secret (the online key): it stays readable and writable
// by its owner alone, whatever the old file allowed.
bool WritePrivateFileAtomically(const char* path, const void* bytes, size_t size);

// What the player is told about a failed save.
enum class SaveFailure {
    DiskFull,          // no space left, or a size or quota limit reached
    FolderNotWritable  // anything else: a read-only folder, no permission, no folder
};
SaveFailure SaveFailureOf(int error);

// Removes the temporary files this writer left in the folder when a game or the settings
// program was killed mid-save: only names it makes, only regular files of this user, only
// ones older than this process (a save in progress elsewhere is never touched). Called once
// at start for each folder the program writes to; the "name.tmpPID" files of earlier games
// go too. Returns how many were removed.
int RemoveStaleTemporaryFiles(const char* folder);
