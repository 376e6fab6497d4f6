// SPDX-License-Identifier: GPL-3.0-or-later
// Online play: joining a leaderboard server, sending every finished jump, the server's
// board of the hill, and a jump of the board downloaded and played.
//
// The player's server address, name and key live in data/online.zqd. Nothing goes over the
// network until the player joins. Once joined, every finished jump (training and World Cup)
// is written as its kept replay into online/outbox/ through the atomic writer and sent from
// there by one worker thread, oldest first, once the jump has ended with its reset; a file leaves
// the outbox only when the server has stored the jump or refused it (a refused one moves to
// online/refused/), so a jump made while the server is down, or when the game was killed, goes up
// later. The frame never waits on the network: the worker's answers are picked up once per frame by
// PollOnline.
//
// Implemented: Join with the name typed on screen (Polish and German letters), the server
// address in Options, the state line, the outbox, the HUD note, the Competitors board with
// its scroll, the player's row and its switch between the training and World Cup boards, a row's
// jump played as a replay (left click) or flown as the ghost of the next training jumps on its hill
// (right click).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kOnlineFile = "data/online.zqd";
inline constexpr const char* kOutboxFolder = "online/outbox";
inline constexpr const char* kRefusedFolder = "online/refused";
inline constexpr const char* kDefaultServer = "http://127.0.0.1:8580";

// --- What the player set --------------------------------------------------------------------

struct OnlineSettings {
    std::string server = kDefaultServer;
    std::string name;  // UTF-8; empty until the first join
    std::string key;   // made on the first join, 64 hex digits
};
extern OnlineSettings onlineSettings;

// The file's text and reading it back: unknown lines are skipped; never fails on any input.
std::string FormatOnlineSettings(const OnlineSettings& settings);
OnlineSettings ParseOnlineSettings(const std::string& text);
void ReadOnlineSettings(const char* path = kOnlineFile);
bool WriteOnlineSettings(const char* path = kOnlineFile);

// A fresh key from the system's random source: 64 hex digits, or empty when it gave none.
std::string MakeOnlineKey();

// --- Typing a name or an address on screen ---------------------------------------------------

enum class TextField { None, Name, Server };
struct TextEntry {
    TextField field = TextField::None;
    std::string text;  // UTF-8
};
extern TextEntry textEntry;

void BeginTextEntry(TextField field, const std::string& text);
void DropTextEntryOffItsScreen();
// Called by the window procedure for every character first; true when the entry took it
// (printable letters the font has, Backspace, Enter to finish).
bool TextEntryTakesCharacter(uintptr_t code);

// --- The state the screens show -----------------------------------------------------------------

struct OnlineBoardRow {
    int place = 0;
    std::string name;
    int distance = 0;
    float points = 0;
    int64_t id = 0;
    bool mine = false;
};

struct OnlineState {
    bool connected = false;
    std::string line;     // "connected", "server not reachable: ...", a refusal
    std::string hudNote;  // "sent 112 m" or the server's refusal of the last jump
    int hudNoteFrames = 0;
    std::vector<OnlineBoardRow> board;
    std::string boardNote;  // while loading, or why there is no board
    int boardScroll = 0;
    std::string boardHill;       // the hill whose board is asked for: the one last jumped on
    bool worldCupBoard = false;  // the World Cup's board instead of training's
    int pendingJumps = 0;        // files in the outbox
    std::string pendingPath;     // the finished jump in progress, outbox/NAME.pending
    std::string pendingFigures;  // its distance and points as last written
    uint32_t pendingReset = 0;   // jumpResets while it lasts
    bool settingsRead = false;   // data/online.zqd is read on the first frame
};
extern OnlineState online;

bool OnlineJoined();  // a name and a key are set

// --- Requests (answered on a later frame) -------------------------------------------------------

void RequestJoin(const std::string& name);
void RequestBoard();  // the hill at the current speed, training or (worldCupBoard) World Cup
// Played as a replay once it has arrived, or (asGhost) the ghost of the training jumps on its
// hill until the player leaves training.
void RequestBoardReplay(int64_t id, bool asGhost);
// Writes the replay into the outbox and wakes the worker; false when it could not be written.
bool QueueJumpForServer(const std::string& replayText);

// Called once per frame by the frame dispatch: takes the worker's answers, starts the worker
// for a joined player, and puts a finished live jump into the outbox.
void PollOnline();

// Ends the worker (at exit); a request in flight is cancelled.
void StopOnline();
