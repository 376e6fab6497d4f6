// SPDX-License-Identifier: GPL-3.0-or-later
// The system's random source, never a seeded generator.
#include "platform/random.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>
#else
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#endif

#ifdef _WIN32

// The system-preferred flag requires the null algorithm handle; 0 is the success status.
bool PlatformRandomBytes(unsigned char* bytes, size_t count) {
    return BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count),
                           BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

#else

namespace {

// For kernels older than getrandom.
bool ReadUrandom(unsigned char* bytes, size_t count) {
    FILE* source = std::fopen("/dev/urandom", "rb");
    if (source == nullptr) return false;
    const size_t got = std::fread(bytes, 1, count, source);
    std::fclose(source);
    // A short read counts as failure, even though some bytes were written.
    return got == count;
}

}  // namespace

bool PlatformRandomBytes(unsigned char* bytes, size_t count) {
    size_t got = 0;
    // getrandom may give less than asked: if 300 bytes are wanted and 256 come, the next call asks
    // for 44 at bytes + 256.
    while (got < count) {
        const ssize_t read = getrandom(bytes + got, count - got, 0);
        // A signal interrupted the call before it gave anything; ask again.
        if (read < 0 && errno == EINTR) continue;
        // The kernel lacks the call, so the whole buffer is filled from the start.
        if (read < 0 && errno == ENOSYS) return ReadUrandom(bytes, count);
        if (read <= 0) return false;
        got += static_cast<size_t>(read);
    }
    return true;
}

#endif
