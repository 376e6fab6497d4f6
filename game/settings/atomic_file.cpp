// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/settings/atomic_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

int atomicWriteError = 0;

namespace {

constexpr const char* kTemporaryMark = ".tmp-";
constexpr int kRandomLetters = 10;
constexpr int kNameAttempts = 100;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kLetterCount = sizeof kLetters - 1;

// Files older than this are not any running writer's: it is taken before main runs.
const std::time_t processStart = std::time(nullptr);

bool Fail(int error) {
    atomicWriteError = error != 0 ? error : EIO;
    return false;
}

// Names are drawn, not counted, so no one can plant a link under the next one; a name that
// is taken anyway only costs another draw.
std::mt19937_64 nameGenerator(std::random_device{}() ^
                              static_cast<uint64_t>(processStart) * 0x9E3779B97F4A7C15ull);

std::string RandomLetters() {
    std::string letters;
    for (int i = 0; i < kRandomLetters; ++i) letters += kLetters[nameGenerator() % kLetterCount];
    return letters;
}

// "helm.zqd.tmp-Xy3k9QaB2c", as this writer names them.
bool IsTemporaryName(const std::string& name) {
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string letters = name.substr(mark + std::string(kTemporaryMark).size());
    if (letters.size() != kRandomLetters) return false;
    for (char c : letters) {
        if (std::string(kLetters).find(c) == std::string::npos) return false;
    }
    return true;
}

// "helm.zqd.tmp4242": what earlier games, which counted by process, left of a save of one
// of their own files.
bool IsEarlierTemporaryName(const std::string& name) {
    const size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark + 4 == name.size() || name.size() - mark > 4 + 10) {
        return false;
    }
    if (name.find_first_not_of("0123456789", mark + 4) != std::string::npos) return false;
    const std::string target = name.substr(0, mark);
    return target.size() > 4 &&
           (target.ends_with(".zqd") || (target.size() > 7 && target.ends_with(".replay")));
}

bool IsStaleCandidate(const std::string& name) {
    return IsTemporaryName(name) || IsEarlierTemporaryName(name);
}

#ifdef _WIN32

int ErrorOfLastCall() {
    switch (GetLastError()) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
            return ENOENT;
        default:
            return EACCES;
    }
}

// Made only where nothing stands yet (CREATE_NEW), so a planted file or link fails it.
int CreateNewFile(const std::string& name) {
    const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrorOfLastCall();
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) CloseHandle(handle);
    return fd;
}

int WriteSome(int fd, const char* bytes, size_t size) {
    return _write(fd, bytes, static_cast<unsigned>(size > 1u << 30 ? 1u << 30 : size));
}

int FlushToDisk(int fd) {
    return _commit(fd);
}

int CloseFile(int fd) {
    return _close(fd);
}

// Windows keeps permissions in the folder's rules; the new file inherits them.
bool TakeTargetsPermissions(int, const char*) {
    return true;
}

bool ReplaceTarget(const std::string& from, const char* to) {
    if (MoveFileExA(from.c_str(), to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    errno = ErrorOfLastCall();
    return false;
}

void SyncFolderOf(const char*) {}

#else

int CreateNewFile(const std::string& name) {
    return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int WriteSome(int fd, const char* bytes, size_t size) {
    return static_cast<int>(write(fd, bytes, size > 1u << 30 ? 1u << 30 : size));
}

int FlushToDisk(int fd) {
    return fsync(fd);
}

int CloseFile(int fd) {
    return close(fd);
}

// The old file's permissions (never those of whatever a link at the target points to), or
// what a plain new file would get from the umask.
bool TakeTargetsPermissions(int fd, const char* path) {
    struct stat old {};
    mode_t mode = 0;
    if (lstat(path, &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 0777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    return fchmod(fd, mode) == 0;
}

// rename replaces a link at the target with the new file; nothing is written through it.
bool ReplaceTarget(const std::string& from, const char* to) {
    return std::rename(from.c_str(), to) == 0;
}

// The rename itself is only durable once the folder's entry is on disk. Best effort: a
// folder that cannot be opened or synced does not undo a write that has already landed.
void SyncFolderOf(const char* path) {
    std::string folder(path);
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash == 0 ? 1 : slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

#endif

// A fresh temporary file beside the target; fd -1 (errno set) when none could be made.
int CreateTemporaryFor(const char* path, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = std::string(path) + kTemporaryMark + RandomLetters();
        const int fd = CreateNewFile(name);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* bytes, size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const int written = WriteSome(fd, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Fail(written == 0 ? ENOSPC : errno);
        at += written;
        size -= static_cast<size_t>(written);
    }
    return FlushToDisk(fd) == 0 || Fail(errno);
}

// A private file keeps the owner-only permissions its temporary file was made with.
bool WriteAtomically(const char* path, const void* bytes, size_t size, bool ownerOnly) {
    std::string temporary;
    const int fd = CreateTemporaryFor(path, temporary);
    if (fd < 0) return Fail(errno);
    const bool written =
        WriteAll(fd, bytes, size) && (ownerOnly || TakeTargetsPermissions(fd, path) || Fail(errno));
    const bool closed = CloseFile(fd) == 0 || (written && Fail(errno));
    if (!written || !closed || !(ReplaceTarget(temporary, path) || Fail(errno))) {
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

}  // namespace

bool WriteFileAtomically(const char* path, const void* bytes, size_t size) {
    return WriteAtomically(path, bytes, size, false);
}

bool WritePrivateFileAtomically(const char* path, const void* bytes, size_t size) {
    return WriteAtomically(path, bytes, size, true);
}

SaveFailure SaveFailureOf(int error) {
    switch (error) {
        case ENOSPC:
        case EFBIG:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return SaveFailure::DiskFull;
        default:
            return SaveFailure::FolderNotWritable;
    }
}

#ifdef _WIN32
int RemoveStaleTemporaryFiles(const char* folder) {
    WIN32_FIND_DATAA entry;
    const std::string prefix = std::string(folder) + "\\";
    const HANDLE search = FindFirstFileA((prefix + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return 0;
    // FILETIME counts 100 ns steps from 1601; time_t seconds from 1970.
    const unsigned long long start =
        (static_cast<unsigned long long>(processStart) + 11644473600ull) * 10000000ull;
    int removed = 0;
    do {
        const bool plain = (entry.dwFileAttributes &
                            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
        const unsigned long long written =
            (static_cast<unsigned long long>(entry.ftLastWriteTime.dwHighDateTime) << 32) |
            entry.ftLastWriteTime.dwLowDateTime;
        if (plain && written < start && IsStaleCandidate(entry.cFileName) &&
            DeleteFileA((prefix + entry.cFileName).c_str())) {
            ++removed;
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return removed;
}
#else
int RemoveStaleTemporaryFiles(const char* folder) {
    DIR* listing = opendir(folder);
    if (listing == nullptr) return 0;
    const int folderFd = dirfd(listing);
    int removed = 0;
    while (const dirent* entry = readdir(listing)) {
        if (!IsStaleCandidate(entry->d_name)) continue;
        struct stat status {};
        if (fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(status.st_mode) || status.st_uid != geteuid()) continue;
        if (status.st_mtime >= processStart) continue;
        if (unlinkat(folderFd, entry->d_name, 0) == 0) ++removed;
    }
    closedir(listing);
    return removed;
}
#endif
