// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a kept replay: the reader refuses or accepts without a crash, and whatever it
// accepts writes back to a text it reads the same way.
//
// Each input is read twice: as it is, and with its last "check" line made right for the bytes
// before it (one added if there is none). A mutation anywhere in the body would otherwise be
// refused by the checksum before the reader looks at it; sealed again it reaches the header,
// the state lines and the messages.
#include "game/replay/replay.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"

namespace {

uint32_t Fnv1a(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

std::string Resealed(std::string_view text) {
    size_t body = text.size();
    const size_t last = text.rfind("\ncheck ");
    if (last != std::string_view::npos) {
        body = last + 1;
    } else if (text.substr(0, 6) == "check ") {
        body = 0;
    }
    std::string sealed(text.substr(0, body));
    if (!sealed.empty() && sealed.back() != '\n') sealed += '\n';
    char line[32];
    std::snprintf(line, sizeof line, "check %08x\n", Fnv1a(sealed));
    return sealed + line;
}

void ReadAndWriteBack(std::string_view text) {
    ReplayFile replay;
    std::string error;
    if (!ParseReplay(text.data(), text.size(), replay, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return;
    }
    const std::string again = FormatReplay(replay);
    ReplayFile reread;
    if (!ParseReplay(again.data(), again.size(), reread, error)) std::abort();
    if (FormatReplay(reread) != again) std::abort();
}

}  // namespace

FUZZ_TARGET(replay) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndWriteBack(text);
    ReadAndWriteBack(Resealed(text));
}
