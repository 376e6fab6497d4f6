// SPDX-License-Identifier: GPL-3.0-or-later
// Keys are kept only as their SHA-256; names are checked before they reach the storage.
#include <openssl/evp.h>

#include "server/server.h"

namespace {

// Checks the keys and names players join with, and turns a key into the hex text of its digest.
// KeyProblem holds the key rules and KeyLooksRight only asks whether its answer is empty, so the
// two agree. CleanPlayerName trims a name, then walks it with NextCharacter and tests each code
// point with ControlCharacter. HashKey applies none of these checks itself.
constexpr size_t kMinKeyLength = 32;
constexpr size_t kMaxKeyLength = 128;
constexpr size_t kMaxNameCharacters = 24;
// A key made at random from 16 or more letters shows nearly all of them; one of a few
// characters repeated ("aaaa...", "abab...") was typed, not made, and anyone could guess it.
constexpr size_t kLeastDifferentKeyCharacters = 8;

bool KeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// Reads one UTF-8 character at text[at]; false for a malformed, overlong or surrogate form.
bool NextCharacter(const std::string& text, size_t& at, uint32_t& code) {
    // On entry at must be below text.size(). It moves only on success, while code may hold a
    // partial value after a failure.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    int extra = 0;
    if (lead < 0x80) {
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        code = lead & 0x1F;
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        code = lead & 0x0F;
        extra = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        code = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    // at + extra is the index of the last byte needed: in a 3-byte text, at 1 with extra 2 gives 3
    // and is refused.
    if (at + extra >= text.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return false;
        // Each following byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by extra, the smallest code each length may carry: E0 80 80 decodes to 0, below
    // 0x800, and is refused.
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    at += 1 + extra;
    return true;
}

bool ControlCharacter(uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
}

}  // namespace

std::string HashKey(const std::string& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first, so the byte 0xA7 gives "a7" and a 32-byte digest gives 64
        // characters.
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

bool KeyLooksRight(const std::string& key) {
    return KeyProblem(key).empty();
}

std::string KeyProblem(const std::string& key) {
    if (key.size() < kMinKeyLength || key.size() > kMaxKeyLength) {
        return "the key must be 32 to 128 letters, digits, '-' or '_'";
    }
    bool seen[256] = {};
    size_t different = 0;
    for (char c : key) {
        if (!KeyCharacter(c)) return "the key must be 32 to 128 letters, digits, '-' or '_'";
        const auto index = static_cast<unsigned char>(c);
        // Adds 1 only when a character is first seen, so a repeated "abab" counts 2.
        different += !seen[index];
        seen[index] = true;
    }
    if (different < kLeastDifferentKeyCharacters) return "the key is too plain to be a random one";
    return "";
}

bool CleanPlayerName(const std::string& raw, std::string& name, std::string& problem) {
    // Only spaces are trimmed: "  Ann " gives first 2, last 4 and "Ann". A tab stays and is
    // refused below as a control character.
    size_t first = raw.find_first_not_of(' ');
    size_t last = raw.find_last_not_of(' ');
    name = first == std::string::npos ? "" : raw.substr(first, last - first + 1);
    if (name.empty()) {
        problem = "the name is empty";
        return false;
    }
    size_t characters = 0;
    for (size_t at = 0; at < name.size();) {
        uint32_t code = 0;
        if (!NextCharacter(name, at, code)) {
            problem = "the name is not valid UTF-8";
            return false;
        }
        if (ControlCharacter(code)) {
            problem = "the name holds a control character";
            return false;
        }
        characters += 1;
    }
    // This counts code points, not bytes. The message spells the limit out, so it must change
    // together with kMaxNameCharacters.
    if (characters > kMaxNameCharacters) {
        problem = "the name is longer than 24 characters";
        return false;
    }
    return true;
}
