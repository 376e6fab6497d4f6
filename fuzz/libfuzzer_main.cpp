// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer entry points of a program built from one target.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (FuzzTargets().size() != 1) {
        std::fprintf(stderr, "valtrand fuzz: a fuzz program holds exactly one target\n");
        std::abort();
    }
    EnterFuzzScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets().front().run(data, size);
    return 0;
}
