// SPDX-License-Identifier: GPL-3.0-or-later
// The online screens: the state lines and the name entry over the online-mode screen, and the
// Competitors board.
#include <GL/gl.h>

#include <cstdio>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/online/online.h"
#include "game/settings/letters.h"

// Draws the online-mode status block and the online competitors' board, and feeds typed characters
// into one text field that the Options screen shares. textEntry is that shared state:
// BeginTextEntry fills it, TextEntryTakesCharacter edits it, and Enter hands the trimmed text to
// RequestJoin or to the server setting. The board's drawing, clicks and scrolling share
// online.boardScroll and one row geometry, so the highlighted row is the one a click acts on.
// Texts are placed in a 640 x 480 space with y upwards, while the mouse comes in window pixels
// from the top.
TextEntry textEntry;

namespace {

constexpr int kGlyphSet = 1;
constexpr int kLineX = 40;
constexpr int kFirstLineY = 190;
constexpr int kLineSpacing = 18;
// Limits in characters, not bytes. They are checked only when a character is added, so a longer
// text passed to BeginTextEntry can still be shortened.
constexpr size_t kMostNameCharacters = 24;
constexpr size_t kMostServerCharacters = 90;

constexpr MenuFrameLook kBoardLook = {GL_MODULATE, 1, false, 3, 0.001};
// Sixteen rows of 16 units from y 320 put the last one at 80, above the hint at 60 and the note at
// 40. More rows would run into those.
constexpr int kBoardRowsOnAPage = 16;
constexpr int kBoardX = 60;
constexpr int kBoardFirstRowY = 320;
constexpr int kBoardRowSpacing = 16;
constexpr int kBoardSwitchY = 374;  // the line that switches between the two boards

// Each Words lists its Polish, English and German text in that order, in UTF-8.
const Words kNameLabel = {"Nazwa: ", "Name: ", "Name: "};
const Words kServerLabel = {"Serwer: ", "Server: ", "Server: "};
const Words kStateLabel = {"Stan: ", "State: ", "Status: "};
const Words kWaitingLabel = {"Skoki do wysłania: ", "Jumps to send: ", "Sprünge zu senden: "};
const Words kTypeHint = {"Wpisz nazwę i naciśnij Enter", "Type your name and press Enter",
                         "Namen eingeben und Enter drücken"};
const Words kNotJoined = {"nie dołączono", "not joined", "nicht beigetreten"};
const Words kBoardHeading = {"Zawodnicy online", "Online competitors", "Online-Springer"};
const Words kTrainingBoard = {"trening", "training", "Training"};
const Words kWorldCupBoard = {"Puchar Świata", "World Cup", "Weltcup"};
const Words kShowBoard = {"Pokaż: ", "Show: ", "Zeige: "};
const Words kBoardHint = {"Lewy klik: powtórka, prawy: lot z duchem w treningu",
                          "Left click: replay, right click: fly as the ghost in training",
                          "Linksklick: abspielen, Rechtsklick: als Geist im Training"};

void Print(int x, int y, const std::string& utf8) {
    // Converts to the font's encoding here, so callers pass plain UTF-8 and must not convert it
    // first.
    PrintText(x, y, FontText(utf8.c_str()).c_str(), kGlyphSet);
}

// A dark translucent pane in the 640 x 480 text space, so the lines read on a light sky.
void DrawTextPane(float left, float bottom, float right, float top) {
    // Both matrices are pushed so that the caller's projection and camera survive. Each pop has to
    // follow its own glMatrixMode, and GL_MODELVIEW is left current.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Without this the quad would be tinted by whatever texture is still bound.
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.05f, 0.1f, 0.25f, 0.6f);
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Modulating lets glColor tint the glyphs, and with the depth test off nothing drawn earlier can
// hide them. The depth test stays off until the caller turns it on again.
void BeginTexts() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// At a width of 1024, mouseX 512 gives 320. A window of zero width gives 0 instead of a division
// by zero.
float CursorTextX() {
    return windowWidth > 0 ? static_cast<float>(mouseX) * 640 / windowWidth : 0;
}
// Turns the axis over as well: at a height of 768, mouseY 192 gives 360.
float CursorTextY() {
    return windowHeight > 0 ? static_cast<float>(windowHeight - mouseY) * 480 / windowHeight : 0;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "ż" counts
// once.
size_t CharacterCount(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

// Example: "ż" is U+017C, which takes the middle branch and becomes the bytes C5 BC.
void AppendUtf8(std::string& text, uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Removes the continuation bytes and then the byte that leads them, so Backspace never leaves half
// a character. An empty text stays empty.
void DropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
        text.pop_back();
    }
    if (!text.empty()) text.pop_back();
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void FinishTextEntry() {
    // The field and text are copied first because the reset clears both. A blank entry ends the
    // typing and keeps the old name or server.
    const TextField field = textEntry.field;
    const std::string text = Trimmed(textEntry.text);
    textEntry = TextEntry{};
    if (field == TextField::Name && !text.empty()) RequestJoin(text);
    if (field == TextField::Server && !text.empty()) {
        onlineSettings.server = text;
        while (!onlineSettings.server.empty() && onlineSettings.server.back() == '/') {
            onlineSettings.server.pop_back();
        }
        WriteOnlineSettings();
    }
}

int BoardRowY(int row) {
    return kBoardFirstRowY - kBoardRowSpacing * row;
}

// The box spans y 371 to just under 387, well above the first row's band, so one point can't hit
// both.
bool BoardSwitchUnderCursor() {
    const float x = CursorTextX(), y = CursorTextY();
    return x >= kBoardX - 4 && x <= 440 && y >= kBoardSwitchY - 3 &&
           y < kBoardSwitchY + kBoardRowSpacing - 3;
}

// The board row under the cursor, -1 for none.
int BoardRowUnderCursor() {
    const float x = CursorTextX(), y = CursorTextY();
    if (x < kBoardX - 4 || x > 440) return -1;
    for (int row = 0; row < kBoardRowsOnAPage; ++row) {
        const int index = online.boardScroll + row;
        if (index >= static_cast<int>(online.board.size())) break;
        // The bands are half open: row 0 takes 317 to just under 333 and row 1 takes 301 to just
        // under 317. The result is an index into online.board with the scroll already added.
        if (y >= BoardRowY(row) - 3 && y < BoardRowY(row) + kBoardRowSpacing - 3) return index;
    }
    return -1;
}

std::string BoardLine(const OnlineBoardRow& row) {
    char figures[64];
    // %g drops trailing zeros, so 120.0 points print as 120 and 131.5 as 131.5.
    std::snprintf(figures, sizeof figures, "%d m  %g", row.distance, row.points);
    return std::to_string(row.place) + ". " + row.name + "   " + figures;
}

}  // namespace

void BeginTextEntry(TextField field, const std::string& text) {
    textEntry.field = field;
    textEntry.text = text;
}

// Typing belongs to the screen it started on. Leaving that screen by any way (a button, a
// key, a replay) drops what was typed, as Escape does, and gives the keys back to the game.
void DropTextEntryOffItsScreen() {
    // With no field active this is GameState itself, so the comparison below finds nothing to
    // drop.
    const int screen = textEntry.field == TextField::Name     ? OnlineMode
                       : textEntry.field == TextField::Server ? Options
                                                              : GameState;
    if (GameState != screen) textEntry = TextEntry{};
}

// True means the key was used up. That includes characters refused because the text is full or the
// font lacks them, so they don't act as game keys while someone types.
bool TextEntryTakesCharacter(uintptr_t code) {
    DropTextEntryOffItsScreen();
    if (textEntry.field == TextField::None || code == 27) return false;  // Escape still ends
    const size_t most =
        textEntry.field == TextField::Name ? kMostNameCharacters : kMostServerCharacters;
    if (code == 8) {
        DropLastCharacter(textEntry.text);
    } else if (code == 13) {
        FinishTextEntry();
    } else if (code >= 32 && code != 127 && CharacterCount(textEntry.text) < most &&
               (code == '?' || FontByteForCodepoint(static_cast<uint32_t>(code)) != '?')) {
        // A '?' from FontByteForCodepoint counts as a character the font lacks, which is why a
        // typed '?' has its own test above.
        AppendUtf8(textEntry.text, static_cast<uint32_t>(code));
    }
    return true;
}

void DrawOnlineModeStatus() {
    BeginTexts();
    // The pane runs from y 100 to 208. With all four lines shown, the typing hint lands at 100,
    // its lowest place.
    DrawTextPane(kLineX - 8, kFirstLineY - 5 * kLineSpacing, 420, kFirstLineY + kLineSpacing);
    const bool typing = textEntry.field == TextField::Name;
    int y = kFirstLineY;
    glColor3f(255, 255, 0);
    const std::string name = typing                        ? textEntry.text + "_"
                             : onlineSettings.name.empty() ? InLanguage(kNotJoined)
                                                           : onlineSettings.name;
    Print(kLineX, y, InLanguage(kNameLabel) + name);
    y -= kLineSpacing;
    glColor3f(1, 1, 1);
    Print(kLineX, y, InLanguage(kServerLabel) + onlineSettings.server);
    y -= kLineSpacing;
    if (!online.line.empty()) {
        glColor3f(online.connected ? 0.55f : 1, 1, online.connected ? 0.55f : 0.6f);
        Print(kLineX, y, InLanguage(kStateLabel) + online.line);
        y -= kLineSpacing;
    }
    if (online.pendingJumps > 0) {
        glColor3f(1, 1, 1);
        Print(kLineX, y, InLanguage(kWaitingLabel) + std::to_string(online.pendingJumps));
        y -= kLineSpacing;
    }
    if (typing) {
        glColor3f(0.55f, 1, 0.55f);
        Print(kLineX, y - kLineSpacing, InLanguage(kTypeHint));
    }
    glEnable(GL_DEPTH_TEST);
}

// The bands are compared with the mouse's own pixels, not with the text space. Clicks in the gaps
// between them do nothing, and the third band only cancels typing.
void OnlineModeClick() {
    if (mouseX < 680) return;
    if (mouseY >= 230 && mouseY <= 285) {
        BeginTextEntry(TextField::Name, onlineSettings.name);
    } else if (mouseY >= 305 && mouseY <= 355) {
        textEntry = TextEntry{};
        RequestBoard();
    } else if (mouseY >= 370 && mouseY <= 425) {
        textEntry = TextEntry{};
    }
}

void DrawOnlineCompetitors() {
    DrawVeiledMenuFrame(kBoardLook);
    BeginTexts();
    DrawMenuBackButton();
    // Set again because the Back button's drawing doesn't restore the state it changes.
    BeginTexts();
    glColor3f(255, 255, 0);
    // Any speed other than 0.1 and 1 is shown as 0.5.
    const char* speed = speedFactor == 0.1f ? "0.1" : speedFactor == 1.0f ? "1" : "0.5";
    const Words& shown = online.worldCupBoard ? kWorldCupBoard : kTrainingBoard;
    const Words& other = online.worldCupBoard ? kTrainingBoard : kWorldCupBoard;
    Print(kBoardX, 350,
          std::string(InLanguage(kBoardHeading)) + ": " + online.boardHill + ", " + speed + ", " +
              InLanguage(shown));
    glColor3f(BoardSwitchUnderCursor() ? 0.55f : 1, 1, BoardSwitchUnderCursor() ? 0.55f : 1);
    Print(kBoardX, kBoardSwitchY, std::string(InLanguage(kShowBoard)) + InLanguage(other));
    const int hovered = BoardRowUnderCursor();
    for (int row = 0; row < kBoardRowsOnAPage; ++row) {
        const int index = online.boardScroll + row;
        if (index >= static_cast<int>(online.board.size())) break;
        const OnlineBoardRow& entry = online.board[index];
        // The hover colour wins over the player's own, whose row is still marked by "> ".
        if (index == hovered) {
            glColor3f(0.55f, 1, 0.55f);
        } else if (entry.mine) {
            glColor3f(255, 255, 0);
        } else {
            glColor3f(1, 1, 1);
        }
        Print(kBoardX, BoardRowY(row), (entry.mine ? "> " : "  ") + BoardLine(entry));
    }
    if (!online.board.empty()) {
        glColor3f(0.55f, 1, 0.55f);
        Print(kBoardX, 60, InLanguage(kBoardHint));
    }
    if (!online.boardNote.empty()) {
        glColor3f(1, 0.8f, 0.5f);
        Print(kBoardX, 40, online.boardNote);
    }
    glEnable(GL_DEPTH_TEST);
}

void OnlineCompetitorsClick(bool asGhost) {
    // Only a left click switches boards. The flag is flipped before RequestBoard, which takes no
    // argument to say which board is wanted.
    if (!asGhost && BoardSwitchUnderCursor()) {
        online.worldCupBoard = !online.worldCupBoard;
        RequestBoard();
        return;
    }
    const int index = BoardRowUnderCursor();
    if (index >= 0) RequestBoardReplay(online.board[index].id, asGhost);
}

void ScrollOnlineBoard(int rows) {
    if (GameState != OnlineCompetitors) return;
    // Negative when the board has fewer rows than a page: 10 entries give -6. The upper limit is
    // therefore applied first and the lower one then lifts the result to 0.
    const int last = static_cast<int>(online.board.size()) - kBoardRowsOnAPage;
    online.boardScroll += rows;
    if (online.boardScroll > last) online.boardScroll = last;
    if (online.boardScroll < 0) online.boardScroll = 0;
}
