// libFuzzer target: any bytes as a kept replay. The reader must refuse or accept without a
// crash, and whatever it accepts must write back to a text it reads the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayFile replay;
    std::string error;
    const char* text = reinterpret_cast<const char*>(data);
    if (!ParseReplay(text, size, replay, error)) return 0;
    const std::string again = FormatReplay(replay);
    ReplayFile reread;
    if (!ParseReplay(again.data(), again.size(), reread, error)) std::abort();
    if (FormatReplay(reread) != again) std::abort();
    return 0;
}
