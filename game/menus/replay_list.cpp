// SPDX-License-Identifier: GPL-3.0-or-later
// The kept replays (GameState 43), reached from the hill selection: one row per file with its
// date, hill, distance and points, newest first, a page at a time with the mouse wheel. A
// click on a row plays it; its end, or a click or Escape, comes back here. A file that
// cannot be played stands in grey as damaged.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/replay/replay.h"
#include "game/settings/letters.h"
#include "game/settings/settings.h"

namespace {

constexpr int kGlyphSet = 1;
constexpr int kHeadingLine = 440;
constexpr int kColumnsLine = 412;
constexpr int kFirstRowLine = 388;
constexpr int kRowSpacing = 20;
constexpr int kFooterLine = 98;
constexpr int kDateX = 40, kHillX = 160, kDistanceX = 280, kPointsX = 350, kKindX = 405;
constexpr int kRowsLeft = 40, kRowsRight = 420;  // text space
constexpr int kLinkLine = 100, kLinkX = 300;     // the hill selection's link

constexpr MenuFrameLook kReplayListLook = {GL_MODULATE, 1, false, 5, 0.01};

const Words kHeading = {"Zapisane powtórki", "Kept replays", "Gespeicherte Wiederholungen"};
const Words kLink = {"ZAPISANE POWTÓRKI", "KEPT REPLAYS", "GESPEICHERTE WIEDERHOLUNGEN"};
const Words kDate = {"Data:", "Date:", "Datum:"};
const Words kHill = {"Skocznia:", "Hill:", "Schanze:"};
const Words kDistance = {"Odległość:", "Distance:", "Weite:"};
const Words kPoints = {"Punkty:", "Points:", "Punkte:"};
const Words kTraining = {"trening", "training", "Training"};
const Words kWorldCup = {"Puchar Świata", "World Cup", "Weltcup"};
const Words kRecord = {"rekord", "record", "Rekord"};
const Words kDamaged = {"uszkodzony plik", "damaged file", "beschädigte Datei"};
const Words kNone = {"Brak zapisanych powtórek", "No replays kept yet",
                     "Noch keine Wiederholungen gespeichert"};

std::vector<KeptReplay> listed;

int PageRows() {
    return (kFirstRowLine - kFooterLine) / kRowSpacing - 1;
}

int MostScroll() {
    return std::max(0, static_cast<int>(listed.size()) - PageRows());
}

int RowLine(int shownRow) {
    return kFirstRowLine - kRowSpacing * shownRow;
}

// The band of a text line in client pixels (the text space stretched by 1.6), gapless from
// one row to the next.
bool LineBandHovered(int line, int left, int right, int height) {
    const int top = static_cast<int>((480 - line - height + 6) * 1.6f);
    const int bottom = static_cast<int>((480 - line + 6) * 1.6f);
    return mouseX >= static_cast<int>(left * 1.6f) && mouseX < static_cast<int>(right * 1.6f) &&
           mouseY >= top && mouseY < bottom;
}

void Print(int x, int y, const std::string& text) {
    PrintText(x, y, text.c_str(), kGlyphSet);
}

std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? path : path.substr(slash + 1)).substr(0, 24);
}

std::string KindText(const KeptReplay& kept) {
    std::string text = InLanguage(kept.worldCup ? kWorldCup : kTraining);
    if (kept.record) text += std::string(", ") + InLanguage(kRecord);
    return FontText(text.c_str());
}

void DrawRow(int shownRow, const KeptReplay& kept, bool hovered) {
    const int y = RowLine(shownRow);
    if (!kept.playable) {
        glColor3f(0.6f, 0.6f, 0.6f);
        Print(kDateX, y, FileName(kept.path));
        Print(kHillX + 40, y, FontText(InLanguage(kDamaged)));
        return;
    }
    if (hovered) {
        glColor3f(255, 0, 0);
    } else {
        glColor3f(255, 255, 0);
    }
    char points[32];
    std::snprintf(points, sizeof points, "%.1f", kept.header.points);
    Print(kDateX, y, kept.header.date);
    Print(kHillX, y, FontText(kept.header.hill.c_str()));
    Print(kDistanceX, y, std::to_string(kept.header.distance) + " m");
    Print(kPointsX, y, points);
    Print(kKindX, y, KindText(kept));
}

void DrawHeadings() {
    glColor3f(1, 1, 1);
    Print(kDateX, kHeadingLine, FontText(InLanguage(kHeading)));
    glColor3f(255, 255, 0);
    Print(kDateX, kColumnsLine, FontText(InLanguage(kDate)));
    Print(kHillX, kColumnsLine, FontText(InLanguage(kHill)));
    Print(kDistanceX, kColumnsLine, FontText(InLanguage(kDistance)));
    Print(kPointsX, kColumnsLine, FontText(InLanguage(kPoints)));
}

// "15-28 / 40" under the rows while they fill more than a page.
void DrawFooter() {
    const int count = static_cast<int>(listed.size());
    if (count == 0) {
        glColor3f(1, 1, 1);
        Print(kDateX, kFirstRowLine, FontText(InLanguage(kNone)));
        return;
    }
    if (count <= PageRows()) return;
    const int last = std::min(count, replayListScroll + PageRows());
    glColor3f(1, 1, 1);
    Print(kDateX, kFooterLine,
          std::to_string(replayListScroll + 1) + "-" + std::to_string(last) + " / " +
              std::to_string(count));
}

}  // namespace

int replayListScroll = 0;

const std::vector<KeptReplay>& ListedReplays() {
    return listed;
}

void OpenReplayList() {
    listed = ListKeptReplays();
    replayListScroll = 0;
    GameState = ReplayList;
}

int ReplayRowUnderCursor() {
    const int rows = std::min(PageRows(), static_cast<int>(listed.size()) - replayListScroll);
    for (int r = 0; r < rows; ++r) {
        if (LineBandHovered(RowLine(r), kRowsLeft, kRowsRight, kRowSpacing)) {
            return replayListScroll + r;
        }
    }
    return -1;
}

void ScrollReplayList(int rows) {
    if (GameState != ReplayList) return;
    replayListScroll = std::clamp(replayListScroll + rows, 0, MostScroll());
}

void ReplayListClick() {
    const int row = ReplayRowUnderCursor();
    if (row < 0) return;
    KeptReplay& kept = listed[static_cast<size_t>(row)];
    if (!kept.playable) return;
    // Read again: the file may have changed since the list was made.
    ReplayFile replay;
    if (!LoadReplayFile(kept.path.c_str(), replay, kept.problem)) {
        kept.playable = false;
        return;
    }
    StartSavedReplay(replay, ReplayList);
}

bool ReplayListLinkShown() {
    return KeptReplaysExist();
}

bool ReplayListLinkUnderCursor() {
    const int width = PrintedTextWidth(FontText(InLanguage(kLink)));
    return ReplayListLinkShown() && LineBandHovered(kLinkLine, kLinkX, kLinkX + width, 14);
}

void DrawReplayListLink() {
    if (!ReplayListLinkShown()) return;
    if (ReplayListLinkUnderCursor()) {
        glColor3f(255, 0, 0);
    } else {
        glColor3f(255, 255, 0);
    }
    Print(kLinkX, kLinkLine, FontText(InLanguage(kLink)));
}

void DrawReplayList() {
    const int hovered = ReplayRowUnderCursor();
    DrawVeiledMenuFrame(kReplayListLook);
    DrawMenuBackButton();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawHeadings();
    const int rows = std::min(PageRows(), static_cast<int>(listed.size()) - replayListScroll);
    for (int r = 0; r < rows; ++r) {
        const int index = replayListScroll + r;
        DrawRow(r, listed[static_cast<size_t>(index)], index == hovered);
    }
    DrawFooter();
}
