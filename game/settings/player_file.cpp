// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/settings/player_file.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32
// Windows has no named pipes or devices among ordinary paths but its reserved names (CON,
// NUL, COM1...), which open as character devices: the type of the opened handle tells.
FILE* OpenPlayerFile(const char* path, const char* mode) {
    FILE* file = std::fopen(path, mode);
    if (file == nullptr) return nullptr;
    struct _stat64 status {};
    if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}
#else
// Opened without waiting (a pipe with no writer would block the open itself), checked on the
// opened descriptor so nothing can be swapped in between, then back to ordinary blocking
// reads for the C library.
FILE* OpenPlayerFile(const char* path, const char* mode) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, mode);
    if (file == nullptr) close(fd);
    return file;
}
#endif

bool PlayerFileReadable(const char* path) {
    FILE* file = OpenPlayerFile(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}
