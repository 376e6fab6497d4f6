// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes from the system's random source, for secrets such as the player's online key:
// getrandom (or /dev/urandom) on Linux, BCryptGenRandom on Windows.
#pragma once

#include <cstddef>

// Fills bytes[0..count); false when the system gave fewer (nothing then may be used).
bool PlatformRandomBytes(unsigned char* bytes, size_t count);
