// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a kept replay: the reader refuses or accepts without a crash, and whatever it
// accepts writes back to a text it reads the same way.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "game/replay/replay.h"

FUZZ_TARGET(replay) {
    ReplayFile replay;
    std::string error;
    if (!ParseReplay(reinterpret_cast<const char*>(data), size, replay, error)) return;
    const std::string again = FormatReplay(replay);
    ReplayFile reread;
    if (!ParseReplay(again.data(), again.size(), reread, error)) std::abort();
    if (FormatReplay(reread) != again) std::abort();
}
