// SPDX-License-Identifier: GPL-3.0-or-later
// The real game window on SDL's offscreen driver (Mesa), opened once per test program in a
// scratch folder of test files (see test_files.h), with a recording sound engine, a
// recording message box and a seeded random generator.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/recording_sound.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

// Opens the window on first use; later calls do nothing. Exposed for tests that need the
// context without the fixture.
void OpenTestWindow();

// The working folder of this test program.
std::string ScratchFolder();

// Puts program state back to its start: GameState 0, the jump at its start values, the
// wind as InitRenderer drew it, speed 1, language 2, detail 1, cursor at (0, 0), no keys, view 1,
// seed 1, no recorded sounds or message boxes.
void ResetGameForTest();

class GameWindowTest : public ::testing::Test {
   protected:
    void SetUp() override;
};

// A pixel of the frame last drawn, y counted from the top of the window; read from the
// back buffer, so call it after DrawFrame() or RunFrame() and before anything else draws.
std::array<uint8_t, 4> ReadPixel(int x, int y);

// How many pixels differ between two frames of the same size read with ReadFramePixels.
int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// Message boxes the game asked for since the last reset, and the answer given to questions.
struct RecordedMessageBox {
    std::string text;
    std::string caption;
};
const std::vector<RecordedMessageBox>& RecordedMessageBoxes();

// The answer the recorder gives to Yes/No questions until the next reset (Yes by default).
void SetMessageBoxAnswer(bool yes);
