// SPDX-License-Identifier: GPL-3.0-or-later
// Every fuzz target replays its seed inputs (written by the asset generator) and the inputs
// that once made it fail (fuzz/regressions/<target>/): under the sanitizer build this is the
// regression check for every crash the fuzzers found.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

// Replays stored input files through the registered fuzz targets, with one parameterised test for
// each target name. The names are collected and sorted when the suite is instantiated. Each test
// then finds its target again by name, gathers the files of that target's two folders, enters the
// scratch folder and runs the target on the bytes of one file after another. A target without any
// input file fails.
std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const FuzzTargetEntry& target : FuzzTargets()) names.push_back(target.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<fs::path> InputsOf(const std::string& target) {
    std::vector<fs::path> inputs;
    for (const fs::path& folder :
         {fs::path(VALTRAND_FUZZ_SEEDS) / target,
          fs::path(VALTRAND_SOURCE_DIR) / "fuzz" / "regressions" / target}) {
        // With an error code a missing folder gives an empty range instead of an exception, so a
        // target without regressions still replays its seeds.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting the full paths makes the replay order repeatable.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplayTest, EverySeedAndRegressionInputRunsClean) {
    const FuzzTargetEntry* target = nullptr;
    for (const FuzzTargetEntry& entry : FuzzTargets()) {
        if (GetParam() == entry.name) target = &entry;
    }
    // Stops the test before the null pointer would be used.
    ASSERT_NE(target, nullptr);
    const std::vector<fs::path> inputs = InputsOf(GetParam());
    ASSERT_FALSE(inputs.empty()) << "no seed inputs: the asset generator writes them";
    EnterFuzzScratchFolder();
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        const std::string bytes = Bytes(input);
        target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(TargetNames()),
                         [](const auto& param) { return param.param; });

}  // namespace
