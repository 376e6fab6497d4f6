// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/settings/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
int FlushToDisk(FILE* file) {
    return _commit(_fileno(file));
}

bool ReplaceFile(const std::string& from, const char* to) {
    return MoveFileExA(from.c_str(), to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
#else
int FlushToDisk(FILE* file) {
    return fsync(fileno(file));
}

bool ReplaceFile(const std::string& from, const char* to) {
    return std::rename(from.c_str(), to) == 0;
}

// The rename itself is only durable once the folder's entry is on disk. Best effort: a
// folder that cannot be opened or synced does not undo a write that has already landed.
void SyncFolderOf(const char* path) {
    std::string folder(path);
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash == 0 ? 1 : slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}
#endif

// A name beside the target that no other writer of the same file picks at the same time.
std::string TemporaryNameFor(const char* path) {
#ifdef _WIN32
    const unsigned long id = GetCurrentProcessId();
#else
    const unsigned long id = static_cast<unsigned long>(getpid());
#endif
    return std::string(path) + ".tmp" + std::to_string(id);
}

bool WriteAll(FILE* file, const void* bytes, size_t size) {
    if (size != 0 && std::fwrite(bytes, 1, size, file) != size) return false;
    return std::fflush(file) == 0 && FlushToDisk(file) == 0;
}

}  // namespace

bool WriteFileAtomically(const char* path, const void* bytes, size_t size) {
    const std::string temporary = TemporaryNameFor(path);
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = WriteAll(file, bytes, size);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || !ReplaceFile(temporary, path)) {
        std::remove(temporary.c_str());
        return false;
    }
#ifndef _WIN32
    SyncFolderOf(path);
#endif
    return true;
}
