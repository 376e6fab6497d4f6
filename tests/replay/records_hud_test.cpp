// SPDX-License-Identifier: GPL-3.0-or-later
// The records' lines in the jump HUD: in every language they stand clear of every other text,
// the session's "Last jumps:" list above all, inside the part of the text space the scene
// shows; and the "Records shown" switch takes them all away.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/hud/hud.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/replay/replay.h"
#include "game/settings/game_options.h"
#include "game/sim/sim.h"
#include "tests/scene/gl_trace.h"

namespace {

// The training HUD over the present state, as a pass of the scene would show it.
void DrawTrainingHud() {
    DrawJumpHud(ScoredStillPicture(JumpSceneVariant::Training, 0));
}

// Window coordinates grow upwards, so bottom is the smaller number. Equality compares the floats
// exactly, which lets the first test below recognise a text that stayed in place between two
// drawings.
struct TextBox {
    float left, bottom, right, top;
    // Compares left first, then bottom, right and top, so equal boxes end up side by side after
    // sorting.
    bool operator<(const TextBox& o) const {
        return std::tie(left, bottom, right, top) < std::tie(o.left, o.bottom, o.right, o.top);
    }
    bool operator==(const TextBox&) const = default;
};

// Lets a failed check print the boxes themselves.
std::ostream& operator<<(std::ostream& out, const TextBox& b) {
    return out << "(" << b.left << ", " << b.bottom << ")-(" << b.right << ", " << b.top << ")";
}

bool Overlap(const TextBox& a, const TextBox& b) {
    // The comparisons are strict, so boxes that merely touch do not overlap: one from 0 to 10 and
    // one from 10 to 20 stand clear of each other.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Under a 640 x 480 viewport window coordinates are the text space's: one box per PrintText.
std::vector<TextBox> DrawnTextBoxes() {
    glViewport(0, 0, 640, 480);
    std::map<int, TextBox> boxes;
    for (const TracedTriangle& t : TraceTriangles(DrawTrainingHud)) {
        // Triangles with another texture are not text and would widen the boxes.
        if (t.texture != texFont) continue;
        // A new box starts inside out, so its first vertex sets all four sides: after (20, 30) it
        // is (20, 30)-(20, 30). Later triangles with the same serial find the box already there
        // and widen it.
        auto [at, fresh] = boxes.try_emplace(t.textSerial, TextBox{1e9f, 1e9f, -1e9f, -1e9f});
        for (const TracedVertex& v : t.vertices) {
            at->second.left = std::min(at->second.left, v.windowX);
            at->second.bottom = std::min(at->second.bottom, v.windowY);
            at->second.right = std::max(at->second.right, v.windowX);
            at->second.top = std::max(at->second.top, v.windowY);
        }
    }
    std::vector<TextBox> list;
    for (const auto& [serial, box] : boxes) list.push_back(box);
    std::sort(list.begin(), list.end());
    return list;
}

// Sets up a landed training jump by hand instead of flying one, so the HUD has its result, its
// hints and a stored record to show at once.
class RecordsHudTest : public SceneTraceTest {
   protected:
    void SetUp() override {
        SceneTraceTest::SetUp();
        LoadHill(0);
        GameState = TrainingJump;
        gameOptions.hints = true;  // the session's list is one of the hints
        jump.readyToStart = false;
        jump.twoFootLanding = true;
        jump.posZ = 180;
        // Height and ground height are equal: the jumper stands on the snow.
        jump.posY = jump.groundY = -60;
        jump.distanceSum = 117000;
        for (int k = 0; k < 5; ++k) RememberTrainingJump();  // the session's list is full
        records = RecordsTable{};
        EnterJump(records, kHillName, false, speedFactor, 188, 301.2f, "");
    }
    void TearDown() override {
        records = RecordsTable{};
        recordKeeping = RecordKeeping{};
        gameOptions = GameOptionsRecord{};
        trainingResultCount = 0;
        // The language test leaves its last choice in this global, so it is set back for the tests
        // that follow.
        language = 2;
        SceneTraceTest::TearDown();
    }
};

// The HUD is drawn twice per case, without and with the records' lines. Boxes found just in the
// second drawing are the added ones, so the test needs no knowledge of where the lines should
// stand.
TEST_F(RecordsHudTest, TheRecordsLinesOverlapNothingInAnyLanguage) {
    struct Note {
        const char* what;
        bool saved;
        int error;
    };
    const Note notes[] = {{"a kept replay", true, 0},
                          {"a full disk", false, 28 /* ENOSPC */},
                          {"a read-only folder", false, 30 /* EROFS */}};
    for (float chosen : {1.0f, 2.0f, 3.0f}) {
        for (const Note& note : notes) {
            SCOPED_TRACE("language " + std::to_string(chosen) + ", " + note.what);
            language = chosen;
            gameOptions.records = false;
            // Clears what the case before left, so the first drawing has neither NEW RECORD nor a
            // note.
            recordKeeping = RecordKeeping{};
            const std::vector<TextBox> others = DrawnTextBoxes();
            gameOptions.records = true;
            recordKeeping.newRecord = true;
            recordKeeping.savedPath = "replays/2026-12-18_203751_training_188m_2.replay";
            // The note is shown for a number of frames, so this must be above zero for it to be
            // drawn.
            recordKeeping.noteFrames = 100;
            recordKeeping.noteSaved = note.saved;
            recordKeeping.noteError = note.error;
            std::vector<TextBox> added;
            for (const TextBox& box : DrawnTextBoxes()) {
                if (std::find(others.begin(), others.end(), box) == others.end()) {
                    added.push_back(box);
                }
            }
            // A count of three also guards the comparison: if the new lines pushed an old text
            // aside, its moved box would count as added too.
            ASSERT_EQ(added.size(), 3u) << "the record, NEW RECORD and the note";
            for (size_t i = 0; i < added.size(); ++i) {
                // The scene shows 512 of the 640 units across and 360 of the 480 upwards. A text
                // that ends exactly on the edge still fits.
                EXPECT_LE(added[i].right, 512) << added[i] << " runs out of the scene";
                EXPECT_LE(added[i].top, 360) << added[i] << " runs out of the scene";
                for (const TextBox& other : others) {
                    EXPECT_FALSE(Overlap(added[i], other)) << added[i] << " over " << other;
                }
                // Starting at i + 1 checks each pair once: 0-1, 0-2 and 1-2.
                for (size_t j = i + 1; j < added.size(); ++j) {
                    EXPECT_FALSE(Overlap(added[i], added[j])) << added[i] << " over " << added[j];
                }
            }
        }
    }
}

TEST_F(RecordsHudTest, WithTheSwitchOffOnlyANoteTheHudOwesThePlayerRemains) {
    gameOptions.records = false;
    // The count without anything of the records is the base for the checks below. Counting is
    // enough here, since positions are the other test's matter.
    const size_t plain = DrawnTextBoxes().size();
    recordKeeping.newRecord = true;
    EXPECT_EQ(DrawnTextBoxes().size(), plain) << "neither the record nor NEW RECORD";
    recordKeeping.noteFrames = 100;
    recordKeeping.noteError = 28;
    EXPECT_EQ(DrawnTextBoxes().size(), plain + 1) << "a failed save is told all the same";
    gameOptions.records = true;
    // The switch adds the record's line and NEW RECORD to the note already there, which makes
    // three.
    EXPECT_EQ(DrawnTextBoxes().size(), plain + 3);
}

}  // namespace
