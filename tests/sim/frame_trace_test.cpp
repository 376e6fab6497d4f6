// SPDX-License-Identifier: GPL-3.0-or-later
// Whole jumps through the real menus, clicks and main loop, with the state every frame left
// and the sounds it asked for written down frame by frame and compared bit for bit with the
// traces kept in tests/sim/traces/: a training jump, a fall, and World Cup rounds with the
// computer opponents off and on. The traces were taken from the game when every step of a
// jump was made by drawing it, so any change to what a frame does, or to the order of its
// random draws and sounds, shows here as the first frame that differs. Each run is made
// twice: with its pictures drawn, and with the frames stepped and nothing drawn.
//
// VALTRAND_WRITE_TRACES=DIR writes the traces into DIR instead of comparing them.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/hud/hud.h"
#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "game/scene/scene.h"
#include "game/settings/game_options.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_sound.h"
#include "tools/harness/input.h"

namespace {

// One frame's state as text: the jump state field by field, the wind, the marks, the
// random generator, the crowd, the World Cup, the cursor and the sounds of the frame.
std::string StateText(size_t soundsBefore) {
    std::ostringstream text;
    const JumpSnapshot snapshot = CaptureJumpSnapshot();
    for (int i = 0; i < kJumpStateFieldCount; ++i) {
        const JumpStateField& field = kJumpStateFields[i];
        text << field.name << '=';
        if (field.real) text << FloatText(snapshot.jump.*field.real);
        if (field.flag) text << (snapshot.jump.*field.flag ? 1 : 0);
        if (field.whole) text << snapshot.jump.*field.whole;
        text << ' ';
    }
    text << "windEffect=" << FloatText(snapshot.windEffect);
    for (int i = 0; i < 3; ++i) {
        text << " wind" << i << '=' << FloatText(snapshot.wind[i]) << " step" << i << '='
             << snapshot.windStep[i];
    }
    text << " windClicks=" << snapshot.windClicks;
    for (float mark : snapshot.judgeMarks) text << " mark=" << FloatText(mark);
    text << " random=" << snapshot.randomState;
    text << " crowd=" << FloatText(crowd.phase) << (crowd.falling ? 'v' : '^');
    text << " state=" << GameState << " competitor=" << FloatText(currentCompetitor)
         << " finished=" << worldCupFinished;
    for (int k = 0; k < 5; ++k)
        text << " r" << k << '=' << roster[k].distance << '/' << roster[k].points;
    text << " mouse=" << mouseX << ',' << mouseY;
    text << " session=" << trainingResultCount;
    for (int k = 0; k < trainingResultCount; ++k) {
        text << ' ' << trainingResults[k].distance << '/' << FloatText(trainingResults[k].points);
    }
    text << " entered=" << recordKeeping.enteredDistance << '/'
         << FloatText(recordKeeping.enteredPoints) << " newRecord=" << recordKeeping.newRecord;
    const std::vector<SoundCall>& sounds = RecordedSounds();
    for (size_t k = soundsBefore; k < sounds.size(); ++k) {
        text << " sound:" << sounds[k].operation << ':' << sounds[k].file << ':'
             << sounds[k].looped;
    }
    return text.str();
}

// The trace of a run: one line per frame run through the main loop.
struct Trace {
    std::vector<std::string> frames;
    size_t sounds = 0;
};

Trace* trace = nullptr;

void Frame() {
    RunFrame();
    trace->frames.push_back(StateText(trace->sounds));
    trace->sounds = RecordedSounds().size();
}

void Frames(int count) {
    for (int k = 0; k < count; ++k) Frame();
}

bool FramesUntil(const std::function<bool()>& done, int limit = 6000) {
    for (int k = 0; k < limit; ++k) {
        Frame();
        if (done()) return true;
    }
    return false;
}

void ClickAt(int x, int y) {
    SendMouseMove(x, y);
    SendLeftClick();
}

bool OnTheGroundAfterTheJump() {
    const bool ended = jump.twoFootLanding || jump.telemarkLanding || jump.fallen;
    return ended && jump.posY <= jump.groundY;
}

bool Settled() {
    return OnTheGroundAfterTheJump() && !jump.twoFootRamping && !jump.telemarkRamping &&
           !jump.fallRamping;
}

std::string HashText(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

void WriteRoster() {
    WriteFile("data//imiona.zqd", "Ann\nBen\nCid\nDag\n");
    WriteFile("data//nazwiska.zqd", "Ash\nBrown\nCole\nDahl\n");
    WriteFile("data//flagi.zqd", "0\n7\n13\n14\n");
    for (CompetitorRecord& record : roster) record = CompetitorRecord{};
    competitorCount = 0;
    currentCompetitor = 0;
    worldCupFinished = false;
}

// The player's jump from the start clicks: the take-off in the step nearest the edge, the
// body leaned forward with the mouse, the landing chosen low over the snow (or never).
enum class Landing { TwoFooted, Telemark, None };
void PlayerJump(Landing landing) {
    SendLeftClick();  // the start (the wind came with the click that opened the scene)
    ASSERT_TRUE(FramesUntil([] { return !jump.crouchRamping && jump.posZ > -1.2f; }));
    SendLeftClick();
    ASSERT_TRUE(jump.inFlight);
    int y = 300;
    ASSERT_TRUE(FramesUntil([&] {
        if (jump.posZ > currentHill.landingZ[0] && jump.posY - jump.groundY < 1.5f &&
            jump.posZ > currentHill.landingZ[7] && landing != Landing::None && !jump.landingDone) {
            if (landing == Landing::Telemark) {
                SendRightClick();
            } else {
                SendLeftClick();
            }
        } else if (!jump.landingDone && y < 700) {
            y += 12;
            SendMouseMove(500, y);
        }
        return OnTheGroundAfterTheJump();
    }));
    ASSERT_TRUE(FramesUntil(Settled));
    Frames(30);
}

class FrameTraceTest : public GameWindowTest, public ::testing::WithParamInterface<bool> {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        framesDrawn = GetParam();
        // No pixel is looked at: the pictures go into one pixel, which changes nothing else.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        records = RecordsTable{};
        ForgetJumpRecording();
        trainingResultCount = 0;
        for (float& mark : judgeMarks) mark = 0;
        crowd = CrowdRipple{};
        speedFactor = 0.5f;
        gameOptions.hints = true;
        gameOptions.ghost = true;
        gameOptions.opponents = false;
        WriteRoster();
        trace = &run;
        run.sounds = RecordedSounds().size();
    }
    void TearDown() override {
        framesDrawn = true;
        glDisable(GL_SCISSOR_TEST);
        gameOptions.opponents = false;
        computerPlan = ComputerJumpPlan{};
        ResetJump();
        detailLevel = 1;
        trace = nullptr;
    }

    // A kept trace holds a 64-bit FNV-1a hash of each frame's text, one a line; with
    // VALTRAND_WRITE_TRACES the whole texts go beside the hashes, for reading.
    void Compare(const std::string& name) {
        std::string hashes;
        std::string texts;
        for (const std::string& line : run.frames) {
            hashes += HashText(line) + '\n';
            texts += line + '\n';
        }
        const char* folder = std::getenv("VALTRAND_WRITE_TRACES");
        if (folder != nullptr && GetParam()) {
            WriteFile(std::string(folder) + "/" + name + ".trace", hashes);
            WriteFile(std::string(folder) + "/" + name + ".txt", texts);
            return;
        }
        std::ifstream file(std::string(VALTRAND_SOURCE_DIR) + "/tests/sim/traces/" + name +
                           ".trace");
        ASSERT_TRUE(file) << "no kept trace " << name;
        std::vector<std::string> kept;
        for (std::string line; std::getline(file, line);) kept.push_back(line);
        for (size_t k = 0; k < kept.size() && k < run.frames.size(); ++k) {
            ASSERT_EQ(HashText(run.frames[k]), kept[k])
                << name << ": frame " << k + 1 << " differs; it left " << run.frames[k];
        }
        EXPECT_EQ(run.frames.size(), kept.size()) << name << ": frames run";
    }

    static void EnterTraining() {
        ClickAt(10, 10);
        ClickAt(700, 400);  // Training
        ClickAt(700, 250);  // Hills
        ClickAt(500, 110);  // the hill's name: also the wind click
        ASSERT_EQ(GameState, TrainingJump);
    }
    static void EnterWorldCup() {
        ClickAt(10, 10);
        ClickAt(700, 250);
        ClickAt(700, 250);
        ASSERT_EQ(GameState, WorldCupJump);
    }

    Trace run;
};

TEST_P(FrameTraceTest, ATrainingJumpWithATelemarkAtHighDetail) {
    detailLevel = 3;
    EnterTraining();
    Frames(20);
    PlayerJump(Landing::Telemark);
    SendChar('r');  // the instant replay, to its end
    ASSERT_TRUE(FramesUntil([] { return !ReplayRunning(); }));
    Frames(3);
    SendLeftClick();  // the next jump, with the first one's ghost
    Frames(30);
    Compare("training_telemark");
}

TEST_P(FrameTraceTest, ATrainingJumpWithoutALandingIsAFall) {
    EnterTraining();
    PlayerJump(Landing::None);
    SendRightClick();
    Frames(5);
    Compare("training_fall");
}

TEST_P(FrameTraceTest, AWorldCupRoundWithTheOpponentsOff) {
    EnterWorldCup();
    SendLeftClick();  // the wind
    PlayerJump(Landing::TwoFooted);
    SendLeftClick();  // the next competitor
    Frames(5);
    SendLeftClick();
    PlayerJump(Landing::Telemark);
    SendLeftClick();
    Frames(5);
    Compare("world_cup_players");
}

TEST_P(FrameTraceTest, AWorldCupRoundWithTheOpponentsOnWatchedAndSkipped) {
    gameOptions.opponents = true;
    SeedGameRandom(7);
    EnterWorldCup();
    SendLeftClick();  // the wind
    PlayerJump(Landing::Telemark);
    SendLeftClick();  // the first computer jumper, watched
    ASSERT_TRUE(FramesUntil(OnTheGroundAfterTheJump));
    Frames(20);
    SendLeftClick();  // the second, skipped with a click after a few frames
    Frames(40);
    SendLeftClick();
    ASSERT_TRUE(FramesUntil(OnTheGroundAfterTheJump));
    Frames(20);
    SendLeftClick();  // the third, skipped at once
    Frames(3);
    SendLeftClick();
    ASSERT_TRUE(FramesUntil(OnTheGroundAfterTheJump));
    Frames(10);
    SendLeftClick();  // to the standings
    Frames(3);
    Compare("world_cup_opponents");
}

INSTANTIATE_TEST_SUITE_P(Pictures, FrameTraceTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Drawn" : "Stepped");
                         });

}  // namespace
