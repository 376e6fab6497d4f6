// SPDX-License-Identifier: GPL-3.0-or-later
// The letters beyond ASCII that the bitmap font carries: the Polish and German ones, a dash
// and the degree sign. They sit in the cells after '~' of each glyph set, so letter k is the
// byte 128 + k in the game's texts and draws glyph 96 + k of set 0 or 224 + k of set 1.
//
// Header only and free of OpenGL, so the asset generator paints the cells from the same
// table the game reads.
#pragma once

#include <cstdint>
#include <string>

struct FontLetter {
    uint32_t codepoint;   // Unicode
    uint8_t windows1250;  // the same letter in the Central European Windows code page
};

inline constexpr FontLetter kFontLetters[] = {
    {0x0104, 0xA5}, {0x0105, 0xB9},  // Ą ą
    {0x0106, 0xC6}, {0x0107, 0xE6},  // Ć ć
    {0x0118, 0xCA}, {0x0119, 0xEA},  // Ę ę
    {0x0141, 0xA3}, {0x0142, 0xB3},  // Ł ł
    {0x0143, 0xD1}, {0x0144, 0xF1},  // Ń ń
    {0x00D3, 0xD3}, {0x00F3, 0xF3},  // Ó ó
    {0x015A, 0x8C}, {0x015B, 0x9C},  // Ś ś
    {0x0179, 0x8F}, {0x017A, 0x9F},  // Ź ź
    {0x017B, 0xAF}, {0x017C, 0xBF},  // Ż ż
    {0x00C4, 0xC4}, {0x00E4, 0xE4},  // Ä ä
    {0x00D6, 0xD6}, {0x00F6, 0xF6},  // Ö ö
    {0x00DC, 0xDC}, {0x00FC, 0xFC},  // Ü ü
    {0x00DF, 0xDF},                  // ß
    {0x2014, 0x97},                  // em dash
    {0x00B0, 0xB0},                  // degree sign
};
inline constexpr int kFontLetterCount = sizeof kFontLetters / sizeof kFontLetters[0];
static_assert(kFontLetterCount <= 32, "the font has 32 free cells in each set");

inline constexpr unsigned char kFirstLetterByte = 128;
inline constexpr char kUnknownLetter = '?';

// The game's byte for a code point: ASCII as it is, a font letter as 128 + k, anything else
// as kUnknownLetter.
inline char FontByteForCodepoint(uint32_t codepoint) {
    if (codepoint < 0x80) return static_cast<char>(codepoint);
    for (int k = 0; k < kFontLetterCount; ++k) {
        if (kFontLetters[k].codepoint == codepoint) return static_cast<char>(kFirstLetterByte + k);
    }
    return kUnknownLetter;
}

// The same for a byte of the Windows code page.
inline char FontByteForWindows1250(unsigned char byte) {
    if (byte < 0x80) return static_cast<char>(byte);
    for (int k = 0; k < kFontLetterCount; ++k) {
        if (kFontLetters[k].windows1250 == byte) return static_cast<char>(kFirstLetterByte + k);
    }
    return kUnknownLetter;
}

// The number of bytes of the UTF-8 sequence a lead byte starts (1 for ASCII), 0 for a byte
// that cannot start one.
inline int Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// True when the bytes are well-formed UTF-8 (lead and continuation bytes; overlong forms of
// three and four bytes are not looked for, they decode to letters the font lacks anyway).
inline bool IsUtf8(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const int length = Utf8SequenceLength(static_cast<unsigned char>(bytes[i]));
        if (length == 0 || i + length > bytes.size()) return false;
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// The code point of a complete sequence of length bytes.
inline uint32_t DecodeUtf8(const unsigned char* bytes, int length) {
    if (length == 1) return bytes[0];
    uint32_t value = bytes[0] & (0x7F >> length);
    for (int k = 1; k < length; ++k) value = (value << 6) | (bytes[k] & 0x3F);
    return value;
}

// UTF-8 text (as the game's own strings are written) in the game's bytes, one per letter.
// Malformed sequences become kUnknownLetter.
inline std::string FontText(const char* utf8) {
    std::string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    for (size_t i = 0; bytes[i];) {
        int length = Utf8SequenceLength(bytes[i]);
        bool complete = length > 0;
        for (int k = 1; complete && k < length; ++k) complete = (bytes[i + k] & 0xC0) == 0x80;
        if (!complete) {
            out += kUnknownLetter;
            ++i;
            continue;
        }
        out += FontByteForCodepoint(DecodeUtf8(bytes + i, length));
        i += length;
    }
    return out;
}
