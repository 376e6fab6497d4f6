// SPDX-License-Identifier: GPL-3.0-or-later
// The records' and replays' lines over the jump scene: "REPLAY" while one runs, the hill's
// record at this speed and mode and a new record (with "Records shown" on), and the note
// after the save key or a failed save.
//
// The jump scene's 1280 x 1024 viewport stretches the text space over more than the window:
// only x below 512 and y below 360 of it are seen, so these texts stand at the top of that,
// the record and the notes against its right edge, clear of the session's jumps on the left.
#include <cstdio>
#include <string>

#include "game/assets/assets.h"
#include "game/hud/hud.h"
#include "game/online/online.h"

namespace {

constexpr int kHudTopY = 345;
constexpr int kHudNewRecordY = 333;
constexpr int kHudNoteY = 321;
constexpr int kHudRightEdge = 505;  // the text space is seen up to 512

// Ends at the right edge of what the jump scene shows.
void PrintHudRight(int y, const std::string& utf8) {
    const std::string text = FontText(utf8.c_str());
    PrintYellowText(kHudRightEdge - PrintedTextWidth(text), y, text.c_str(), 0);
}

void DrawHudRecord(const JumpScenePicture& picture) {
    static constexpr Words kRecord = {"Rekord %d m", "Record %d m", "Rekord %d m"};
    static constexpr Words kNewRecord = {"NOWY REKORD", "NEW RECORD", "NEUER REKORD"};
    if (picture.recordKnown) {
        char text[64];
        std::snprintf(text, sizeof text, InLanguage(kRecord), picture.recordDistance);
        PrintHudRight(kHudTopY, text);
    }
    if (picture.newRecord && !picture.replaying) {
        PrintHudRight(kHudNewRecordY, InLanguage(kNewRecord));
    }
}

// "Saved replays/..." after S, or why a save failed.
std::string SaveNoteText(const JumpScenePicture& picture) {
    static constexpr Words kSaved = {"Zapisano ", "Saved ", "Gespeichert: "};
    if (!picture.noteSaved) return SaveFailureText(picture.noteError);
    return InLanguage(kSaved) + picture.savedPath;
}

}  // namespace

void DrawReplayHud(const JumpScenePicture& picture) {
    if (picture.replaying) PrintYellowText(236, kHudTopY, "REPLAY", 0);
    if (picture.recordsShown) DrawHudRecord(picture);
    if (picture.noteFrames > 0) PrintHudRight(kHudNoteY, SaveNoteText(picture));
}

void DrawOnlineHudNote() {
    if (online.hudNoteFrames <= 0) return;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(255, 255, 0);
    PrintText(15, 309, FontText(online.hudNote.c_str()).c_str(), 0);
}
