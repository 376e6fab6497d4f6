// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the records file: reading never crashes, and the records it keeps write back
// to a text that reads to the same records.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "game/replay/replay.h"

FUZZ_TARGET(records) {
    const RecordsTable table = ParseRecords(reinterpret_cast<const char*>(data), size);
    const std::string text = FormatRecords(table);
    if (FormatRecords(ParseRecords(text.data(), text.size())) != text) std::abort();
}
