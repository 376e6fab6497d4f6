// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz targets: each feeds the bytes it is given to one reader of outside data, through the
// files that reader opens, in a scratch folder of its own.
//
// A target is one source file in this folder that defines its body with FUZZ_TARGET(name)
// and one line naming it in CMakeLists.txt. The same source builds a libFuzzer program
// (fuzz_<name>, in a clang build with VALTRAND_FUZZ) and joins the test suite's replay of the
// seed and regression inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using FuzzFunction = void (*)(const uint8_t* data, size_t size);

struct FuzzTargetEntry {
    const char* name;
    FuzzFunction run;
};

// Every target linked into this program, in no particular order.
std::vector<FuzzTargetEntry>& FuzzTargets();
bool RegisterFuzzTarget(const char* name, FuzzFunction run);

#define FUZZ_TARGET(name)                                            \
    static void FuzzTarget_##name(const uint8_t* data, size_t size); \
    [[maybe_unused]] static const bool fuzzTargetRegistered_##name = \
        RegisterFuzzTarget(#name, FuzzTarget_##name);                \
    static void FuzzTarget_##name(const uint8_t* data, size_t size)

// Makes a fresh folder with data/ and textures/ in memory (/dev/shm) or else under the
// system's temporary folder, works in it, and removes it when the program ends.
void EnterFuzzScratchFolder();

// Replaces the file (relative to the scratch folder) with the bytes.
void WriteFuzzFile(const char* path, const uint8_t* data, size_t size);

// The input cut at its first count zero bytes into count + 1 parts (missing parts empty):
// one input feeds several files.
std::vector<std::string> SplitFuzzInput(const uint8_t* data, size_t size, int count);
