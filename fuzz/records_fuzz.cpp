// libFuzzer target: any bytes as the records file. Reading never crashes, and the records it
// keeps write back to a text that reads to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RecordsTable table = ParseRecords(reinterpret_cast<const char*>(data), size);
    const std::string text = FormatRecords(table);
    if (FormatRecords(ParseRecords(text.data(), text.size())) != text) std::abort();
    return 0;
}
