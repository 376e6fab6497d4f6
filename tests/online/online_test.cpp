// SPDX-License-Identifier: GPL-3.0-or-later
// The game's online side against a real server process: joining from the online-mode screen
// with a name typed on screen, a finished jump sent through the outbox, the outbox waiting
// for a server that is down, the Competitors board and a downloaded jump replayed or flown as the
// ghost.
#include "game/online/online.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"
#include "platform/events.h"
#include "tests/server/server_process.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"

namespace {

namespace fs = std::filesystem;

std::string Address(const ServerProcess& server) {
    return "http://127.0.0.1:" + std::to_string(server.port);
}

// Frames until done() holds, bounded; the worker answers on some later frame.
bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int frame = 0; frame < limit; ++frame) {
        RunFrame();
        if (done()) return true;
        usleep(2000);  // give the worker thread time on a busy machine
    }
    return false;
}

void TypeText(const std::u32string& text) {
    for (char32_t c : text) WindowProcedure(WM_CHAR, c, 1);
}

class OnlineTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ForgetOnline();
        folder = MakeScratchFolder("valtrand-online");
    }
    void TearDown() override {
        if (ReplayRunning()) EndReplay(false);  // a downloaded jump still playing
        ForgetOnline();
        chosenGhost = ChosenGhost{};
        servers.clear();
        fs::remove_all(folder);
    }
    void ForgetOnline() {
        StopOnline();
        onlineSettings = OnlineSettings{};
        online = OnlineState{};
        online.settingsRead = true;
        textEntry = TextEntry{};
        std::error_code ignored;
        fs::remove_all("online", ignored);
        fs::remove(kOnlineFile, ignored);
    }
    std::unique_ptr<ServerProcess> StartServer() {
        auto server = std::make_unique<ServerProcess>(std::vector<std::string>{"--data", folder});
        EXPECT_TRUE(server->started()) << server->firstLine;
        return server;
    }
    void EnterOnlineMode() {
        SendMouseMove(10, 10);
        SendLeftClick();  // the intro
        SendMouseMove(700, 330);
        SendLeftClick();
        ASSERT_EQ(GameState, OnlineMode);
    }
    void JoinAs(const std::u32string& name) {
        EnterOnlineMode();
        SendMouseMove(700, 250);
        SendLeftClick();  // Join
        ASSERT_EQ(textEntry.field, TextField::Name);
        TypeText(name);
        WindowProcedure(WM_CHAR, 13, 1);
        ASSERT_TRUE(FramesUntil([] { return online.line == "connected"; })) << online.line;
    }
    size_t OutboxCount() {
        std::error_code ignored;
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(kOutboxFolder, ignored)) {
            count += entry.path().extension() == ".replay";
        }
        return count;
    }

    int SendAJumpAndOpenCompetitors();

    std::string folder;
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

TEST(OnlineSettingsFile, ReadsBackWhatItWroteAndSkipsTheRest) {
    OnlineSettings settings;
    settings.server = "http://example.test:8580";
    settings.name = "Zoë Łukasz";
    settings.key = std::string(64, 'c');
    const OnlineSettings read = ParseOnlineSettings(FormatOnlineSettings(settings));
    EXPECT_EQ(read.server, settings.server);
    EXPECT_EQ(read.name, settings.name);
    EXPECT_EQ(read.key, settings.key);
    const OnlineSettings fresh = ParseOnlineSettings("rubbish\nname \xC3\x28\n\n");
    EXPECT_EQ(fresh.server, kDefaultServer) << "the default server";
    EXPECT_TRUE(fresh.name.empty()) << "a name that is not UTF-8 is dropped";
    EXPECT_EQ(MakeOnlineKey().size(), 64u);
    EXPECT_NE(MakeOnlineKey(), MakeOnlineKey());
}

// The key is a password: the file is the player's alone, even over an old readable one.
TEST(OnlineSettingsFile, IsReadableByThePlayerAlone) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("valtrand-online-" + std::to_string(getpid()) + ".zqd"))
                                 .string();
    {
        std::ofstream old(path);
        old << "server http://127.0.0.1:8580\n";
    }
    std::filesystem::permissions(path, std::filesystem::perms(0644));
    onlineSettings.key = std::string(64, 'd');
    ASSERT_TRUE(WriteOnlineSettings(path.c_str()));
    const auto mode = std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove(path);
    onlineSettings = OnlineSettings{};
}

TEST_F(OnlineTest, JoinsWithANameTypedOnScreenAndSendsAFinishedJump) {
    auto server = StartServer();
    onlineSettings.server = Address(*server);
    JoinAs(U"Łucja Größe");
    const OnlineSettings kept = [] {
        ReadOnlineSettings();
        return onlineSettings;
    }();
    EXPECT_EQ(kept.name, "Łucja Größe");
    EXPECT_EQ(kept.key.size(), 64u) << "the key made on the first join is kept";

    speedFactor = 0.5f;
    SendMouseMove(700, 400);
    SendLeftClick();  // Back to the main menu
    EnterTraining();
    FlyAndLand(true);
    const int distance = DistanceOf(jump);
    RunFrames(30);
    EXPECT_EQ(OutboxCount(), 0u) << "a jump goes up once it has ended";
    SendLeftClick();  // on the ground: the next jump
    ASSERT_TRUE(FramesUntil([] { return online.hudNote.rfind("sent", 0) == 0; })) << online.hudNote;
    EXPECT_EQ(online.hudNote, "sent " + std::to_string(distance) + " m");
    EXPECT_EQ(OutboxCount(), 0u) << "a stored jump leaves the outbox";
    RunFrames(5);
    EXPECT_EQ(OutboxCount(), 0u) << "a jump is sent once";
}

TEST_F(OnlineTest, TheFrameGoesOnWhileTheServerDoesNotAnswer) {
    // A socket that accepts and never answers.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);
    onlineSettings.server = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    RequestJoin("Patient");
    for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(RunFrame());
    EXPECT_EQ(online.line, "joining...") << "sixty frames drawn, the answer still out";
    StopOnline();  // cancels the request in flight
    close(silent);
}

TEST_F(OnlineTest, AJumpMadeWhileTheServerIsDownGoesUpWhenItIsBack) {
    onlineSettings.server = "http://127.0.0.1:" + std::to_string(FreeLoopbackPort());
    onlineSettings.name = "Offline";
    onlineSettings.key = MakeOnlineKey();
    ASSERT_TRUE(WriteOnlineSettings());
    speedFactor = 0.5f;
    EnterTraining();
    FlyAndLand(false);
    SendLeftClick();  // the next jump
    ASSERT_TRUE(FramesUntil([] { return online.line.rfind("server not reachable", 0) == 0; }))
        << online.line;
    EXPECT_EQ(OutboxCount(), 1u) << "the jump waits in the outbox";

    // A second jump, and the game is killed before that jump's reset: its file is kept as
    // pending and counts as ended at the next start.
    FlyAndLand(true);
    RunFrames(5);
    StopOnline();
    EXPECT_EQ(OutboxCount(), 1u);
    online = OnlineState{};  // a fresh start reads data/online.zqd again
    onlineSettings = OnlineSettings{};
    RunFrame();
    EXPECT_EQ(onlineSettings.name, "Offline");
    StopOnline();
    ASSERT_EQ(OutboxCount(), 2u);

    auto server = StartServer();
    onlineSettings.server = Address(*server);
    RequestJoin("Offline");
    ASSERT_TRUE(FramesUntil([this] { return OutboxCount() == 0; }))
        << online.hudNote << " / " << online.line;
    ASSERT_TRUE(FramesUntil([] { return online.hudNote.rfind("sent", 0) == 0; }));
}

// Joins, sends one finished jump and opens Competitors on its board; the jump's distance.
int OnlineTest::SendAJumpAndOpenCompetitors() {
    auto& server = servers.emplace_back(StartServer());
    onlineSettings.server = Address(*server);
    JoinAs(U"Board");
    speedFactor = 0.5f;
    SendMouseMove(700, 400);
    SendLeftClick();
    EnterTraining();
    FlyAndLand(true);
    const int distance = DistanceOf(jump);
    HandleAbortKey();  // back to the training menu; the jump goes up
    EXPECT_TRUE(FramesUntil([] { return online.hudNote.rfind("sent", 0) == 0; }));
    SendMouseMove(700, 400);
    SendLeftClick();  // main menu
    SendMouseMove(700, 330);
    SendLeftClick();  // online mode
    SendMouseMove(700, 330);
    SendLeftClick();  // Competitors
    EXPECT_EQ(GameState, OnlineCompetitors);
    EXPECT_TRUE(FramesUntil([] { return !online.board.empty(); })) << online.boardNote;
    // The first row sits at text y 320: client y = (480 - 324) * height / 480.
    SendMouseMove(200, (480 - 324) * windowHeight / 480);
    return distance;
}

TEST_F(OnlineTest, TheBoardAskedForIsOfTheHillLastChosen) {
    ReadInstalledHills(VALTRAND_RUN_DIR "/hills");
    int poland = -1;
    for (size_t k = 0; k < installedHills.size(); ++k) {
        if (installedHills[k].label == "POLAND K 120") poland = static_cast<int>(k);
    }
    ASSERT_GE(poland, 0) << "the shipped hills are installed in the run folder";
    ChooseHill(poland);
    RequestBoard();
    EXPECT_EQ(online.boardHill, "POLAND K 120");
    ChooseHill(0);
    RequestBoard();
    EXPECT_EQ(online.boardHill, "AUSTRIA K 190");
    ReadInstalledHills("no-such-folder");  // the built-in hill alone, as the other tests have it
}

TEST_F(OnlineTest, CompetitorsShowsTheBoardAndAClickReplaysTheJump) {
    const int distance = SendAJumpAndOpenCompetitors();
    ASSERT_EQ(online.board.size(), 1u);
    EXPECT_TRUE(online.board[0].mine) << "the player's row is marked";
    EXPECT_EQ(online.board[0].distance, distance);
    EXPECT_EQ(online.board[0].name, "Board");

    SendLeftClick();
    ASSERT_TRUE(FramesUntil([] { return SavedReplayRunning(); })) << online.boardNote;
    EXPECT_EQ(GameState, TrainingJump) << "the downloaded jump plays as a replay";
}

TEST_F(OnlineTest, ARightClickFliesTheDownloadedJumpAsTheGhostOfTheNextTrainingJump) {
    const int distance = SendAJumpAndOpenCompetitors();
    ASSERT_EQ(online.board.size(), 1u);
    const std::vector<JumpState> sent = FlyRecording(liveRecording);  // the flight on the board
    ASSERT_FALSE(sent.empty());
    const std::string source = "online jump " + std::to_string(online.board[0].id);

    SendRightClick();
    ASSERT_TRUE(FramesUntil([] { return !chosenGhost.source.empty(); })) << online.boardNote;
    EXPECT_EQ(GameState, OnlineCompetitors) << "nothing plays: the jump waits for training";
    EXPECT_NE(online.boardNote.find("ghost: Board"), std::string::npos) << online.boardNote;

    SendMouseMove(700, 650);
    SendLeftClick();  // back to the online-mode screen
    SendMouseMove(700, 400);
    SendLeftClick();  // the main menu
    ASSERT_EQ(GameState, MainMenu);
    EXPECT_EQ(chosenGhost.source, source) << "not flown yet: the choice waits for training";
    EnterTraining();
    for (int click = 0; click < 3 && !jump.runStarted; ++click) SendLeftClick();  // the run
    ASSERT_TRUE(jump.runStarted);
    ASSERT_EQ(ghost.replayPath, source) << "the downloaded jump is the ghost";
    // The kept replay ends once the marks have settled, a few frames before the live recording.
    ASSERT_FALSE(ghost.steps.empty());
    ASSERT_LE(ghost.steps.size(), sent.size());
    EXPECT_EQ(DistanceOf(ghost.steps.back()), distance) << "the ghost lands where the jump did";
    for (size_t step = 0; step < ghost.steps.size(); ++step) {
        ASSERT_EQ(ghost.steps[step].posZ, sent[step].posZ) << "step " << step;
        ASSERT_EQ(ghost.steps[step].posY, sent[step].posY) << "step " << step;
    }

    HandleAbortKey();  // the training menu: still training, the ghost stays
    RunFrame();
    EXPECT_EQ(chosenGhost.source, source);
    SendMouseMove(700, 400);
    SendLeftClick();  // the main menu: training is left and the chosen ghost with it
    RunFrame();
    EXPECT_TRUE(chosenGhost.source.empty());
}

TEST_F(OnlineTest, AfterAWorldCupJumpCompetitorsShowsTheWorldCupBoardAndSwitchesToTraining) {
    auto server = StartServer();
    onlineSettings.server = Address(*server);
    JoinAs(U"Cup");
    speedFactor = 0.5f;
    SendMouseMove(700, 400);
    SendLeftClick();  // the main menu
    EnterWorldCup();
    FlyAndLand(true);
    const int distance = DistanceOf(jump);
    HandleAbortKey();  // the World Cup menu; the jump goes up
    ASSERT_TRUE(FramesUntil([] { return online.hudNote.rfind("sent", 0) == 0; })) << online.hudNote;
    SendMouseMove(700, 520);
    SendLeftClick();  // the main menu
    SendMouseMove(700, 330);
    SendLeftClick();  // online mode
    SendMouseMove(700, 330);
    SendLeftClick();  // Competitors
    ASSERT_EQ(GameState, OnlineCompetitors);
    ASSERT_TRUE(FramesUntil([] { return !online.board.empty(); })) << online.boardNote;
    EXPECT_TRUE(online.worldCupBoard);
    ASSERT_EQ(online.board.size(), 1u);
    EXPECT_EQ(online.board[0].distance, distance);

    // The switch line sits at text y 374: client y = (480 - 378) * height / 480.
    SendMouseMove(200, (480 - 378) * windowHeight / 480);
    SendLeftClick();
    EXPECT_FALSE(online.worldCupBoard);
    ASSERT_TRUE(FramesUntil([] { return online.boardNote == "no jumps yet"; })) << online.boardNote;
    EXPECT_TRUE(online.board.empty()) << "no training jump was sent";
}

}  // namespace
