// SPDX-License-Identifier: GPL-3.0-or-later
// The settings program on Windows: the same dialog as the Linux one, as a native Win32
// dialog (three drop-down lists and OK, "&About SETUP..." in the system menu), writing the
// game's settings files through the same settings library.
//
// The list contents and the writing are plain C++ (tested on their own); the dialog
// procedures and the painted icon need windows.h.
#pragma once

// Resource and control numbers of the dialog templates in setup.rc.
#define IDD_ABOUT 100
#define IDS_ABOUT 101
#define IDD_SETTINGS 102
#define IDC_SPEED 1000
#define IDC_LANGUAGE 1002
#define IDC_DETAIL 1006
#define IDC_ABOUT_ICON 1010
#define IDM_ABOUT 16

#ifndef RC_INVOKED

#include <array>
#include <string>
#include <vector>

// One drop-down list: its control, the file it sets, and its items in the order shown. An
// item's place (1 to 3) is the digit the game reads for it.
struct SettingsList {
    int controlId;
    const char* file;
    std::array<const char*, 3> items;
};
extern const std::array<SettingsList, 3> kSettingsLists;  // speed, language, detail

// Writes one digit for each list whose chosen text is one of its items, exactly as spelt; a
// list with nothing chosen (empty) writes nothing and its file keeps what it held. Makes the
// data folder first when a fresh install has none. Returns the files that could not be
// written, empty when all went well.
std::vector<std::string> WriteChosenSettings(const std::array<std::string, 3>& chosen);

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the macros
#endif
#include <windows.h>

// The application icon painted at a size (32 or 16): a ski-jump hill with a jumper over it.
HICON PaintAppIcon(int size);

// The procedures of the two dialogs.
INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
#endif

#endif  // RC_INVOKED
