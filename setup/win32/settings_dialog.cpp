// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "setup/win32/win32_setup.h"

namespace {

// Both dialog procedures use the large icon. Each icon is painted on first need and then kept,
// because a window given an icon by WM_SETICON goes on using the same handle.
HICON largeIcon = nullptr;
HICON smallIcon = nullptr;

// WriteChosenSettings finds a choice by its text, not its index, so the digit written does not
// depend on the order in which a list shows its items.
void FillLists(HWND dialog) {
    for (const SettingsList& list : kSettingsLists) {
        for (const char* item : list.items) {
            SendDlgItemMessageA(dialog, list.controlId, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(item));
        }
    }
}

// A separator and "&About SETUP..." at the end of the system menu.
void AddAboutToSystemMenu(HWND dialog) {
    // FALSE gives this window its own copy of the system menu to change; TRUE would put the
    // standard menu back.
    HMENU menu = GetSystemMenu(dialog, FALSE);
    if (!menu) return;
    char text[64] = {};
    // Loaded before anything is appended, so a missing string does not leave a lone separator at
    // the end of the menu.
    if (LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUT, text, sizeof text) <= 0) return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_ABOUT, text);
}

void SetIcons(HWND dialog) {
    if (!largeIcon) largeIcon = PaintAppIcon(32);
    if (!smallIcon) smallIcon = PaintAppIcon(16);
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

// The selected item's text, empty when nothing is selected.
std::string SelectedText(HWND dialog, int controlId) {
    const LRESULT selected = SendDlgItemMessageA(dialog, controlId, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return {};
    char text[64] = {};
    const LRESULT length = SendDlgItemMessageA(dialog, controlId, CB_GETLBTEXTLEN, selected, 0);
    // The length leaves out the terminating null, so 63 characters is the most that fits. A longer
    // text counts as no choice, and its file is left alone.
    if (length == CB_ERR || length >= static_cast<LRESULT>(sizeof text)) return {};
    SendDlgItemMessageA(dialog, controlId, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text));
    return text;
}

// Reads every list before writing any file. The texts must stay in the order of kSettingsLists,
// since WriteChosenSettings pairs them by index. A failed write is reported, but the dialog still
// closes.
void OnOK(HWND dialog) {
    std::array<std::string, 3> chosen;
    for (size_t i = 0; i < kSettingsLists.size(); ++i) {
        chosen[i] = SelectedText(dialog, kSettingsLists[i].controlId);
    }
    const std::vector<std::string> failures = WriteChosenSettings(chosen);
    if (!failures.empty()) {
        std::string text = "These settings files could not be written:";
        for (const std::string& file : failures) text += "\n" + file;
        MessageBoxA(dialog, text.c_str(), "SETUP", MB_OK | MB_ICONEXCLAMATION);
    }
    EndDialog(dialog, IDOK);
}

// Minimised, the dialog shows its icon in the middle of the client area.
bool PaintIconic(HWND dialog) {
    // Must come before BeginPaint, which validates the update region: returning false leaves a
    // normal window's painting to the dialog manager.
    if (!IsIconic(dialog)) return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    SendMessageA(dialog, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(dialog, &client);
    // The + 1 rounds an odd gap up: a client 35 wide with a 32 wide icon gives (35 - 32 + 1) / 2 =
    // 2.
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, largeIcon);
    EndPaint(dialog, &paint);
    return true;
}

}  // namespace

// TRUE marks a message as handled; FALSE passes it to the dialog manager's default handling.
INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            FillLists(dialog);  // nothing is selected until the player picks
            AddAboutToSystemMenu(dialog);
            SetIcons(dialog);
            return TRUE;  // the focus goes to the first list
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of a system command itself, so they are masked off.
            // IDM_ABOUT must therefore have those bits clear to match.
            if ((wParam & 0xFFF0) != IDM_ABOUT) return FALSE;
            DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), dialog,
                            AboutDialogProc, 0);
            return TRUE;
        case WM_PAINT:
            return PaintIconic(dialog);
        case WM_QUERYDRAGICON:
            // One of the few messages whose answer a dialog procedure returns directly, so the
            // handle itself is the result.
            return reinterpret_cast<INT_PTR>(largeIcon);
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                OnOK(dialog);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {  // Escape or the close box: nothing written
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // Already painted when the settings dialog opened this box; the test avoids painting a
            // second one.
            if (!largeIcon) largeIcon = PaintAppIcon(32);
            SendDlgItemMessageA(dialog, IDC_ABOUT_ICON, STM_SETICON,
                                reinterpret_cast<WPARAM>(largeIcon), 0);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
