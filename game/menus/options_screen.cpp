// SPDX-License-Identifier: GPL-3.0-or-later
// The Options screen: game speed, language and detail level (the same files and digits the
// setup program writes), and the game's own switches. A click on a choice takes effect at
// once and is saved at once; the Back button at the bottom right returns to the main menu.
#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/menus/menus.h"
#include "game/online/online.h"
#include "game/settings/atomic_file.h"
#include "game/settings/game_options.h"
#include "game/settings/letters.h"

// Lays out two columns of options as text, finds the text under a click, applies that choice and
// saves it at once. Drawing, hit tests and the positions given to scripted clicks use the same
// coordinate functions, so they agree. OptionsClick tries the server line, the right column and
// then the left rows; Choose or ChooseSide changes the live value before writing it. No selection
// is stored: each frame derives it from the live values. Speed, language and detail each have a
// file of one digit, while the other choices go into the gameOptions record.
bool optionsSaveFailed = false;
int optionsSaveError = 0;
bool (*displaySwitch)(DisplayChoice choice) = nullptr;
// Set anew by each click on a display choice and left alone by the volumes, so the note stays
// until a display choice can be switched to at once.
bool displayAtNextStart = false;

namespace {

// In the order of MenuFrameLook: modulated texture, full panel, title shown, background entry 5,
// drift 0.01.
constexpr MenuFrameLook kOptionsLook = {GL_MODULATE, 1, true, 5, 0.01};
constexpr int kGlyphSet = 1;
constexpr int kLabelX = 100;
constexpr int kFirstChoiceX = 240;
// Choices start at 240, 310 and 380. The hit box of a twelve-character text ends 66 units after
// its start, one short of the next box.
constexpr int kChoiceSpacing = 70;
constexpr int kHeadingY = 305;
constexpr int kFirstRowY = 284;
constexpr int kRowSpacing = 18;

// Names a row independently of its place in the table. A new switch needs an entry in kRows and
// either an onOff member there or a case in both SelectedChoice and Choose.
enum class Row {
    Speed,
    Language,
    Detail,
    Hints,
    Ghost,
    Opponents,
    Records,
    SteadyPace,
    SettledResults,
    OwnRecords,
    FieldOpponents,
    Keys,
    Season,
    MouseCapture
};
// Has to equal the number of entries in kRows: a larger value compiles and leaves empty rows at
// the end, a smaller one does not compile.
constexpr int kRowCount = 14;

// Only the first choiceCount entries of choices are filled, so loops stop there.
struct OptionRow {
    Row row;
    Words label;
    int choiceCount;
    Words choices[3];
    // A switch of the game's own whose first choice turns it on; its row needs nothing else.
    bool GameOptionsRecord::*onOff = nullptr;
};

// An entry's position is its place on the screen and the row number OptionsChoiceAt takes, so
// inserting one in the middle moves the later numbers. In the two-choice rows, choice 0 stores
// true.
const OptionRow kRows[kRowCount] = {
    {Row::Speed,
     {"Szybkość gry:", "Game speed:", "Spieltempo:"},
     3,
     {{"Wolno", "Slow", "Langsam"},
      {"Normalnie", "Normal", "Normal"},
      {"Szybko", "Fast", "Schnell"}}},
    {Row::Language,
     {"Język:", "Language:", "Sprache:"},
     3,
     {{"Polski", "Polski", "Polski"},
      {"English", "English", "English"},
      {"Deutsch", "Deutsch", "Deutsch"}}},
    {Row::Detail,
     {"Szczegóły:", "Detail level:", "Details:"},
     3,
     {{"Niskie", "Low", "Niedrig"}, {"Średnie", "Normal", "Normal"}, {"Wysokie", "High", "Hoch"}}},
    {Row::Hints,
     {"Podpowiedzi:", "Hints:", "Hinweise:"},
     2,
     {{"Tak", "On", "An"}, {"Nie", "Off", "Aus"}}},
    {Row::Ghost,
     {"Duch rekordu:", "Record ghost:", "Rekordgeist:"},
     2,
     {{"Tak", "On", "An"}, {"Nie", "Off", "Aus"}}},
    {Row::Opponents,
     {"Rywale w PŚ:", "Cup opponents:", "Weltcup-Gegner:"},
     2,
     {{"Komputer", "Computer", "Computer"}, {"Nie", "Off", "Aus"}}},
    {Row::Records,
     {"Rekordy widoczne:", "Records shown:", "Rekorde zeigen:"},
     2,
     {{"Tak", "On", "An"}, {"Nie", "Off", "Aus"}}},
    {Row::SteadyPace,
     {"Stałe tempo:", "Steady pace:", "Festes Tempo:"},
     2,
     {{"Tak", "On", "An"}, {"Nie", "Off", "Aus"}}},
    {Row::SettledResults,
     {"Wynik po ocenie:", "Settled results:", "Feste Ergebnisse:"},
     2,
     {{"Tak", "On", "An"}, {"Nie", "Off", "Aus"}}},
    {Row::OwnRecords,
     {"Rekordy:", "Records of:", "Rekorde von:"},
     2,
     {{"Moje", "Mine only", "Nur meine"}, {"Wszystkich", "Every jump", "Jedem Sprung"}}},
    {Row::FieldOpponents,
     {"Styl rywali:", "Rivals jump:", "Gegner springen:"},
     2,
     {{"Jak zawodnicy", "Like a field", "Wie ein Feld"}, {"Klasycznie", "Classic", "Klassisch"}}},
    {Row::Keys, {"Klawisze:", "Keys:", "Tasten:"}, 2, {{"Tak", "On", "An"}, {"Nie", "Off", "Aus"}}},
    {Row::Season,
     {"Sezon PŚ:", "Cup season:", "Weltcup-Saison:"},
     2,
     {{"Tak", "On", "An"}, {"Nie", "Off", "Aus"}},
     &GameOptionsRecord::season},
    {Row::MouseCapture,
     {"Mysz w locie:", "Mouse in flight:", "Maus im Flug:"},
     2,
     {{"Przechwycona", "Captured", "Gefangen"}, {"Wolna", "Free", "Frei"}},
     &GameOptionsRecord::mouseCaptured},
};

// One line beside the game speed saying what the chosen speed does to a jump.
const Words kSpeedMeanings[3] = {
    {"Wolno: długie skoki w zwolnionym tempie", "Slow: long slow-motion jumps",
     "Langsam: lange Sprünge in Zeitlupe"},
    {"Normalnie: dobry skok to ok. 180 m", "Normal: a good jump reaches about 180 m",
     "Normal: ein guter Sprung geht etwa 180 m"},
    {"Szybko: pełne tempo, krótkie skoki", "Fast: full pace, short jumps",
     "Schnell: volles Tempo, kurze Sprünge"},
};
constexpr int kSpeedMeaningDrop = 16;  // under the speed's choices, clear of the next row
constexpr int kSpeedMeaningGap = 14;   // the room the next rows leave for it

const Words kHeading = {"Opcje", "Options", "Optionen"};
const Words kServerLabel = {"Serwer online:", "Online server:", "Online-Server:"};

// The speed's row has the line of what the speed means under it.
constexpr int RowY(int row) {
    // Row 0 is at 284, its explanation at 268 and row 1 at 252. Without the gap row 1 would be at
    // 266, on top of the explanation.
    return kFirstRowY - kRowSpacing * row - (row > 0 ? kSpeedMeaningGap : 0);
}
// Under the last row: the online server's line, then the note of a failed save (left of the
// Back button).
constexpr int kServerRowY = RowY(kRowCount);
// With fourteen rows the server line is at 18 and this note at 0, the bottom edge of the text
// space. One more row at this spacing would push the note out of view.
constexpr int kNoteY = kServerRowY - kRowSpacing;

int ChoiceX(int choice) {
    return kFirstChoiceX + kChoiceSpacing * choice;
}

// The choice that matches the present value, -1 for none (a settings file with no valid
// digit).
const OptionRow* SwitchRow(Row row) {
    // Null means that the row has no member pointer and is handled by the switch statements in
    // SelectedChoice and Choose.
    for (const OptionRow& entry : kRows) {
        if (entry.row == row && entry.onOff) return &entry;
    }
    return nullptr;
}

int SelectedChoice(Row row) {
    // Rows with a member pointer end here and never reach the switch below.
    if (const OptionRow* entry = SwitchRow(row)) return gameOptions.*entry->onOff ? 0 : 1;
    switch (row) {
        case Row::Speed:
            // Exact comparison works because Choose assigns these same literals. Another speed
            // gives -1 and no choice is highlighted.
            return speedFactor == 0.1f ? 0 : speedFactor == 0.5f ? 1 : speedFactor == 1.0f ? 2 : -1;
        case Row::Language:
            // The range is tested before the cast, so the result is 0 to 2 or -1. A language of 2
            // gives choice 1.
            return language >= 1.0f && language <= 3.0f ? static_cast<int>(language) - 1 : -1;
        case Row::Detail:
            return detailLevel >= 1.0f && detailLevel <= 3.0f ? static_cast<int>(detailLevel) - 1
                                                              : -1;
        case Row::Hints:
            return gameOptions.hints ? 0 : 1;
        case Row::Ghost:
            return gameOptions.ghost ? 0 : 1;
        case Row::Opponents:
            return gameOptions.opponents ? 0 : 1;
        case Row::Records:
            return gameOptions.records ? 0 : 1;
        case Row::SteadyPace:
            return gameOptions.steadyPace ? 0 : 1;
        case Row::SettledResults:
            return gameOptions.settledResults ? 0 : 1;
        case Row::OwnRecords:
            return gameOptions.ownRecords ? 0 : 1;
        case Row::FieldOpponents:
            return gameOptions.fieldOpponents ? 0 : 1;
        case Row::Keys:
            return gameOptions.keyControls ? 0 : 1;
        default:
            break;
    }
    return -1;
}

// The digit of the choice, as the setup program writes it; the data folder is made when a
// fresh install has none yet.
bool WriteSettingDigit(const char* path, int choice) {
    // The error is dropped on purpose: if the folder is still missing, the write below fails and
    // that is what gets reported.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Choice 0 is written as "1" and choice 2 as "3".
    const char digit[] = {static_cast<char>('1' + choice), '\0'};
    return WriteTextFile(path, digit);
}

// Writes the whole record, so changing one switch also saves the present display choice and
// volumes.
bool WriteSwitches() {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(kGameOptionsFile).parent_path(),
                                        ignored);
    return WriteGameOptions(gameOptions);
}

// Applies the choice at once and saves it; true when the file was written.
bool Choose(Row row, int choice) {
    // Indexed by choice. The values must match the literals that SelectedChoice compares with, or
    // the chosen speed would not be highlighted.
    constexpr float kSpeeds[3] = {0.1f, 0.5f, 1.0f};
    if (const OptionRow* entry = SwitchRow(row)) {
        // -> binds tighter than .*, so this reads the member pointer from the entry and then
        // applies it to gameOptions.
        gameOptions.*entry->onOff = choice == 0;
        return WriteSwitches();
    }
    // Each case sets the live value before it saves, so a choice whose save fails still holds for
    // this run.
    switch (row) {
        case Row::Speed:
            speedFactor = kSpeeds[choice];
            return WriteSettingDigit(kSpeedFile, choice);
        case Row::Language:
            language = static_cast<float>(choice + 1);
            // Has to come after language is set, since it is given no language of its own.
            ReloadButtonTextures();  // the buttons carry their labels
            return WriteSettingDigit(kLanguageFile, choice);
        case Row::Detail:
            detailLevel = static_cast<float>(choice + 1);
            ApplyDetailLevel();
            return WriteSettingDigit(kDetailFile, choice);
        case Row::Hints:
            gameOptions.hints = choice == 0;
            return WriteSwitches();
        case Row::Ghost:
            gameOptions.ghost = choice == 0;
            return WriteSwitches();
        case Row::Opponents:
            gameOptions.opponents = choice == 0;
            return WriteSwitches();
        case Row::Records:
            gameOptions.records = choice == 0;
            return WriteSwitches();
        case Row::SteadyPace:
            gameOptions.steadyPace = choice == 0;
            return WriteSwitches();
        case Row::SettledResults:
            gameOptions.settledResults = choice == 0;
            return WriteSwitches();
        case Row::OwnRecords:
            gameOptions.ownRecords = choice == 0;
            return WriteSwitches();
        case Row::FieldOpponents:
            gameOptions.fieldOpponents = choice == 0;
            return WriteSwitches();
        case Row::Keys:
            gameOptions.keyControls = choice == 0;
            return WriteSwitches();
        default:
            break;
    }
    // Reached only by a row that has neither a member pointer nor a case; OptionsClick would show
    // it as a failed save.
    return false;
}

// The cursor in the 640 x 480 text space the menu screens map onto the whole window.
float CursorTextX() {
    // At a width of 1280, mouseX 640 gives 320. The test keeps a window of zero width from
    // dividing by zero.
    return windowWidth > 0 ? static_cast<float>(mouseX) * 640 / windowWidth : 0;
}
float CursorTextY() {
    // Mouse y grows downwards and text y upwards, so the top edge of the window becomes 480.
    return windowHeight > 0 ? static_cast<float>(windowHeight - mouseY) * 480 / windowHeight : 0;
}

bool CursorOver(int x, int y, const std::string& text) {
    const float cx = CursorTextX(), cy = CursorTextY();
    // An estimate of 5 units a byte plus 3, so the text must already be converted by FontText; in
    // UTF-8 a letter such as "ż" would count twice. "Normal" at x 310 is 33 wide and can be hit
    // from 307 to 346. Boxes are 16 high, so they stay apart at the left column's 18-unit spacing
    // and just touch at the right column's 16.
    const float width = 5.0f * static_cast<float>(text.size()) + 3;
    return cx >= x - 3 && cx <= x + width + 3 && cy >= y - 4 && cy <= y + 12;
}

void PrintOption(int x, int y, const std::string& text) {
    PrintText(x, y, text.c_str(), kGlyphSet);
}

void DrawRow(int index) {
    const OptionRow& row = kRows[index];
    const int y = RowY(index);
    glColor3f(1, 1, 1);
    PrintOption(kLabelX, y, FontText(InLanguage(row.label)));
    const int selected = SelectedChoice(row.row);
    for (int choice = 0; choice < row.choiceCount; ++choice) {
        const std::string text = FontText(InLanguage(row.choices[choice]));
        // The selected colour is tested first, so the present choice doesn't turn green under the
        // cursor. With -1 no choice matches and all are grey or green.
        if (choice == selected) {
            glColor3f(255, 255, 0);  // clamps to yellow
        } else if (CursorOver(ChoiceX(choice), y, text)) {
            glColor3f(0.55f, 1, 0.55f);  // green under the cursor: it can be clicked
        } else {
            glColor3f(0.7f, 0.72f, 0.8f);
        }
        PrintOption(ChoiceX(choice), y, text);
    }
}

// The online server's address: a click on it starts typing, Enter keeps it.
std::string ServerText() {
    // The underscore stands for the typing cursor. Drawing and hit test both use this text, so the
    // clickable box grows with what is typed.
    return textEntry.field == TextField::Server ? textEntry.text + "_" : onlineSettings.server;
}

void DrawServerRow() {
    glColor3f(1, 1, 1);
    PrintOption(kLabelX, kServerRowY, FontText(InLanguage(kServerLabel)));
    const std::string text = FontText(ServerText().c_str());
    if (textEntry.field == TextField::Server) {
        glColor3f(255, 255, 0);
    } else if (CursorOver(kFirstChoiceX, kServerRowY, text)) {
        glColor3f(0.55f, 1, 0.55f);
    } else {
        glColor3f(0.7f, 0.72f, 0.8f);
    }
    PrintOption(kFirstChoiceX, kServerRowY, text);
}

bool ServerRowClicked() {
    if (!CursorOver(kFirstChoiceX, kServerRowY, FontText(ServerText().c_str()))) return false;
    // A click during typing must not start again from the saved address, which would lose the
    // letters typed so far. It still counts as handled.
    if (textEntry.field != TextField::Server)
        BeginTextEntry(TextField::Server, onlineSettings.server);
    return true;
}

void DrawSpeedMeaning() {
    const int selected = SelectedChoice(Row::Speed);
    // Without a valid speed there is no line to show, and -1 must not index the table.
    if (selected < 0) return;
    glColor3f(0.7f, 0.72f, 0.8f);
    PrintOption(ChoiceX(0), RowY(0) - kSpeedMeaningDrop,
                FontText(InLanguage(kSpeedMeanings[selected])));
}

// The column at the right: the display, its choices listed under it, and the three volumes,
// each with the levels 0 to 10 in a line under its name.
enum class SideRow { Display, MusicVolume, EffectsVolume, LoopsVolume };
// Has to equal the number of entries in kSideRows, as kRowCount does for the left column.
constexpr int kSideRowCount = 4;

struct SideOption {
    SideRow row;
    Words label;
    int choiceCount;
    Words choices[3];  // the display's; a volume's choices are its levels
};

// The order gives the row numbers OptionsSideChoiceAt takes. A volume has kFullVolume + 1 choices
// because both 0 and the full level can be picked.
const SideOption kSideRows[kSideRowCount] = {
    {SideRow::Display,
     {"Ekran:", "Display:", "Anzeige:"},
     3,
     {{"Pełny ekran 1024x768", "Full screen 1024x768", "Vollbild 1024x768"},
      {"Pełny ekran pulpitu", "Full screen, desktop size", "Vollbild wie der Desktop"},
      {"Okno o zmiennej wielkości", "Resizable window", "Fenster, frei skalierbar"}}},
    {SideRow::MusicVolume, {"Muzyka:", "Music:", "Musik:"}, kFullVolume + 1, {}},
    {SideRow::EffectsVolume, {"Efekty:", "Effects:", "Effekte:"}, kFullVolume + 1, {}},
    {SideRow::LoopsVolume,
     {"Wiatr i najazd:", "Wind and in-run:", "Wind und Anlauf:"},
     kFullVolume + 1,
     {}},
};

const Words kAtNextStart = {"Od następnego uruchomienia", "From the next start",
                            "Ab dem nächsten Start"};

constexpr int kSideX = 455;
constexpr int kSideLineSpacing = 16;
// A one-digit level can be hit from 3 units before its start to 11 after it, and the next box
// begins at 12, so neighbouring levels don't overlap.
constexpr int kLevelSpacing = 15;
constexpr int kDisplayNoteLines = 1;  // under the display's choices

// The one test that tells the two layouts apart: choices listed one under another, or levels side
// by side.
bool ListsChoices(const SideOption& option) {
    return option.row == SideRow::Display;
}

// Lines taken by a row: its name, then its choices one a line or its levels in one.
int SideRowLines(const SideOption& option) {
    // The display takes 1 + 3 + 1 = 5 lines and a volume 2. The note's line is counted even while
    // the note is hidden, so the volumes don't move when it appears.
    return ListsChoices(option) ? 1 + option.choiceCount + kDisplayNoteLines : 2;
}

// Adds up the lines of the rows above, which puts the labels at 284, 204, 172 and 140.
int SideLabelY(int index) {
    int line = 0;
    for (int i = 0; i < index; ++i) line += SideRowLines(kSideRows[i]);
    return kFirstRowY - kSideLineSpacing * line;
}

int SideChoiceX(const SideOption& option, int choice) {
    return ListsChoices(option) ? kSideX : kSideX + kLevelSpacing * choice;
}

int SideChoiceY(int index, int choice) {
    // For the display, a choice equal to choiceCount gives the line after the last choice, at 220.
    // DrawSideRow prints the note there.
    const int below = ListsChoices(kSideRows[index]) ? choice + 1 : 1;
    return SideLabelY(index) - kSideLineSpacing * below;
}

std::string SideChoiceText(const SideOption& option, int choice) {
    // A volume's entry has no texts, so its level is printed as the number itself.
    if (ListsChoices(option)) return FontText(InLanguage(option.choices[choice]));
    return std::to_string(choice);
}

// Returns a pointer so that one lookup serves both reading and setting. It is null for the
// display, which callers must handle before they dereference it.
int* VolumeOf(SideRow row) {
    switch (row) {
        case SideRow::MusicVolume:
            return &gameOptions.musicVolume;
        case SideRow::EffectsVolume:
            return &gameOptions.effectsVolume;
        case SideRow::LoopsVolume:
            return &gameOptions.loopsVolume;
        case SideRow::Display:
            break;
    }
    return nullptr;
}

int SideSelectedChoice(SideRow row) {
    // The enum's value doubles as the index into the display's choices, so its order and that of
    // the labels must stay the same.
    if (row == SideRow::Display) return static_cast<int>(gameOptions.display);
    return *VolumeOf(row);
}

// The display is switched at once where the window can be, else from the next start; the
// choice is kept either way.
bool ChooseSide(SideRow row, int choice) {
    if (row == SideRow::Display) {
        gameOptions.display = static_cast<DisplayChoice>(choice);
        // True when no switch function is set as well as when it answers false. The null test
        // comes first and keeps a null pointer from being called.
        displayAtNextStart = !(displaySwitch && displaySwitch(gameOptions.display));
    } else {
        *VolumeOf(row) = choice;
        // The new level reaches the sound engine before the save, so it is heard even if writing
        // fails.
        ApplyVolumeOptions();
    }
    return WriteSwitches();
}

void DrawSideRow(int index) {
    const SideOption& option = kSideRows[index];
    glColor3f(1, 1, 1);
    PrintOption(kSideX, SideLabelY(index), FontText(InLanguage(option.label)));
    const int selected = SideSelectedChoice(option.row);
    for (int choice = 0; choice < option.choiceCount; ++choice) {
        const std::string text = SideChoiceText(option, choice);
        const int x = SideChoiceX(option, choice), y = SideChoiceY(index, choice);
        if (choice == selected) {
            glColor3f(255, 255, 0);
        } else if (CursorOver(x, y, text)) {
            glColor3f(0.55f, 1, 0.55f);
        } else {
            glColor3f(0.7f, 0.72f, 0.8f);
        }
        PrintOption(x, y, text);
    }
    if (ListsChoices(option) && displayAtNextStart) {
        glColor3f(0.7f, 0.72f, 0.8f);
        // Uses the line SideRowLines keeps free under the last display choice.
        PrintOption(kSideX, SideChoiceY(index, option.choiceCount),
                    FontText(InLanguage(kAtNextStart)));
    }
}

bool SideRowClicked() {
    for (int index = 0; index < kSideRowCount; ++index) {
        const SideOption& option = kSideRows[index];
        for (int choice = 0; choice < option.choiceCount; ++choice) {
            if (!CursorOver(SideChoiceX(option, choice), SideChoiceY(index, choice),
                            SideChoiceText(option, choice)))
                continue;
            // Set on every choice, so a save that succeeds also clears the note of an earlier
            // failure. The error number is read right after the write, before another save could
            // change it.
            optionsSaveFailed = !ChooseSide(option.row, choice);
            optionsSaveError = optionsSaveFailed ? atomicWriteError : 0;
            // Reports that the click was handled, not that the save worked.
            return true;
        }
    }
    return false;
}

// The reverse of CursorTextX and CursorTextY, aimed at the middle of the text. Music level 5 is at
// x 530, y 188, so its middle is 532.5, 192; in a 1024 x 768 window that becomes pixel 852, 460.
OptionsChoicePlace PlaceOf(int x, int y, const std::string& text) {
    const float middleX = static_cast<float>(x) + 2.5f * static_cast<float>(text.size());
    const float middleY = static_cast<float>(y) + 4;
    return {static_cast<int>(middleX * windowWidth / 640),
            static_cast<int>(windowHeight - middleY * windowHeight / 480)};
}

}  // namespace

void ApplyVolumeOptions() {
    // kFullVolume goes along as the top of the scale on which the three levels are given.
    ApplySoundVolumes(gameOptions.musicVolume, gameOptions.effectsVolume, gameOptions.loopsVolume,
                      kFullVolume);
}

OptionsChoicePlace OptionsSideChoiceAt(int row, int choice) {
    // Neither index is checked: row must be below kSideRowCount and choice below that row's
    // choiceCount.
    const SideOption& option = kSideRows[row];
    return PlaceOf(SideChoiceX(option, choice), SideChoiceY(row, choice),
                   SideChoiceText(option, choice));
}

void DrawOptions() {
    DrawVeiledMenuFrame(kOptionsLook);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Off for the Back button alone, so the depth left by the frame can't hide it.
    glDisable(GL_DEPTH_TEST);
    DrawMenuBackButton();
    glEnable(GL_DEPTH_TEST);
    // Laid over the picture rather than added to it, so yellow stays yellow on a light sky.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(255, 255, 0);
    PrintOption(kLabelX, kHeadingY, FontText(InLanguage(kHeading)));
    for (int row = 0; row < kRowCount; ++row) DrawRow(row);
    for (int row = 0; row < kSideRowCount; ++row) DrawSideRow(row);
    DrawSpeedMeaning();
    DrawServerRow();
    // Stays from frame to frame until a later choice is saved.
    if (optionsSaveFailed) {
        glColor3f(1, 0.3f, 0.3f);
        PrintOption(kLabelX, kNoteY, FontText(SaveFailureText(optionsSaveError)));
    }
}

OptionsChoicePlace OptionsChoiceAt(int row, int choice) {
    // Measured in the present language, since a text's length moves its middle. English "Normal"
    // in row 0 is centred at 325, 288, which is pixel 520, 307 at 1024 x 768.
    const std::string text = FontText(InLanguage(kRows[row].choices[choice]));
    const float x = ChoiceX(choice) + 2.5f * static_cast<float>(text.size());
    const float y = static_cast<float>(RowY(row)) + 4;
    return {static_cast<int>(x * windowWidth / 640),
            static_cast<int>(windowHeight - y * windowHeight / 480)};
}

void OptionsClick() {
    // The first text hit ends the search, so one click changes at most one option.
    if (ServerRowClicked() || SideRowClicked()) return;
    for (int index = 0; index < kRowCount; ++index) {
        const OptionRow& row = kRows[index];
        for (int choice = 0; choice < row.choiceCount; ++choice) {
            if (!CursorOver(ChoiceX(choice), RowY(index),
                            FontText(InLanguage(row.choices[choice]))))
                continue;
            // Choosing a language changes the texts the hit test measures, so the search stops
            // here instead of testing the same click against the new labels.
            optionsSaveFailed = !Choose(row.row, choice);
            optionsSaveError = optionsSaveFailed ? atomicWriteError : 0;
            return;
        }
    }
}
