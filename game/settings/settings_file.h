// SPDX-License-Identifier: GPL-3.0-or-later
// The game's small data files: one number in decimal at the start of the first line.
//
// Plain C++ with no SDL or OpenGL, so the setup program links it too.
#pragma once

// Settings files, written by the setup program and read once by the game at start.
inline constexpr const char* kSpeedFile = "data/speed.zqd";
inline constexpr const char* kLanguageFile = "data/lang.zqd";
inline constexpr const char* kDetailFile = "data/detal.zqd";

// The value of the decimal digits at the very start of the text; 0 when it does not start
// with a digit. No sign, no white space skipped; a long run wraps rather than overflows.
int ParseLeadingInt(const char* text);

// Opens the file in text mode, reads at most maxChars characters of its first line and
// parses them. A missing or unreadable file reads as 0, like one without a usable value.
int ReadLeadingIntFile(const char* path, int maxChars);

// Replaces the file's content with the text (no line break added) through the atomic
// writer. False, with the old content kept, when it cannot be written.
bool WriteTextFile(const char* path, const char* text);
