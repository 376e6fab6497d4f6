// SPDX-License-Identifier: GPL-3.0-or-later
// The roster files: first names, surnames and flags, one competitor a line, read afresh on
// every frame of a competition screen. Only names and flags are read; the results in the
// same records belong to the World Cup and survive every re-read.

#include <string>

#include "game/competition/competition.h"
#include "game/settings/letters.h"
#include "game/settings/player_file.h"
#include "game/settings/settings_file.h"

CompetitorRecord roster[kRosterSize]{};

namespace {

constexpr int kNothing = -2;  // an empty look-ahead slot (EOF is -1)

int RawChar(RosterFile& file) {
    if (file.rawAhead != kNothing) {
        const int c = file.rawAhead;
        file.rawAhead = kNothing;
        return c;
    }
    // A read error ends the file like its end does, so no reading loop can hang on it.
    return file.stream ? std::fgetc(file.stream) : EOF;
}

// The next character as a text stream hands it out: CR LF is one line break, as the files
// are written on Windows.
int TextChar(RosterFile& file) {
    if (file.textAhead != kNothing) {
        const int c = file.textAhead;
        file.textAhead = kNothing;
        return c;
    }
    const int c = RawChar(file);
    if (c == '\r') {
        const int next = RawChar(file);
        if (next == '\n') return '\n';
        file.rawAhead = next;
    }
    return c;
}

constexpr uint32_t kByteOrderMark = 0xFEFF;
constexpr int kSkip = -3;  // a character that is no letter (the byte order mark)

// A roster of a hundred lines is far shorter; a longer file is judged by its start.
constexpr size_t kEncodingScanLimit = 64 * 1024;

// A file that is not UTF-8 throughout was written in the Windows code page.
bool ReadsAsWindows1250(FILE* stream) {
    if (!stream) return false;
    std::string bytes;
    for (int c = std::fgetc(stream); c != EOF && bytes.size() < kEncodingScanLimit;
         c = std::fgetc(stream)) {
        bytes += static_cast<char>(c);
    }
    // A sequence cut off by the limit does not count against the file.
    while (bytes.size() >= kEncodingScanLimit && !bytes.empty() &&
           (static_cast<unsigned char>(bytes.back()) & 0x80) != 0) {
        bytes.pop_back();
    }
    std::rewind(stream);
    return !IsUtf8(bytes);
}

// The next letter as the font's byte (or EOF, a line break, kSkip). The look-ahead after
// a full buffer holds a letter already converted.
int LetterChar(RosterFile& file) {
    if (file.textAhead != kNothing) {
        const int letter = file.textAhead;
        file.textAhead = kNothing;
        return letter;
    }
    const int c = TextChar(file);
    if (c == EOF || c < 0x80) return c;
    if (file.windows1250) return static_cast<unsigned char>(FontByteForWindows1250(c));
    // The whole file was checked: the continuation bytes are there.
    unsigned char sequence[4] = {static_cast<unsigned char>(c)};
    const int length = Utf8SequenceLength(sequence[0]);
    for (int k = 1; k < length; ++k) sequence[k] = static_cast<unsigned char>(TextChar(file));
    const uint32_t codepoint = DecodeUtf8(sequence, length);
    if (codepoint == kByteOrderMark) return kSkip;
    return static_cast<unsigned char>(FontByteForCodepoint(codepoint));
}

}  // namespace

RosterFile OpenRosterFile(const char* path) {
    FILE* stream = OpenPlayerFile(path, "r");
    return RosterFile{stream, kNothing, kNothing, false, ReadsAsWindows1250(stream)};
}

void CloseRosterFile(RosterFile& file) {
    if (file.stream) std::fclose(file.stream);
    file.stream = nullptr;
}

void ReadRosterLine(RosterFile& file, char* buffer, int size) {
    int length = 0;
    bool lineEnded = false;
    while (length < size - 1) {
        const int c = LetterChar(file);
        if (c == kSkip) continue;
        if (c == EOF) {
            file.ended = true;
            lineEnded = true;
            break;
        }
        if (c == '\n') {
            lineEnded = true;
            break;
        }
        buffer[length++] = static_cast<char>(c);
    }
    // A line that fills the buffer exactly still owns its line break: only a longer line
    // leaves a rest behind for the next entry.
    if (!lineEnded) {
        int c = LetterChar(file);
        while (c == kSkip) c = LetterChar(file);
        if (c == EOF) {
            file.ended = true;
        } else if (c != '\n') {
            file.textAhead = c;
        }
    }
    if (size > 0) buffer[length] = '\0';
}

void ReadFlagEntry(RosterFile& flags, CompetitorRecord& record) {
    ReadRosterLine(flags, record.flagText, sizeof record.flagText);
    record.flagIndex = ParseLeadingInt(record.flagText);
}

void ReadNameEntry(RosterFile& firstNames, RosterFile& surnames, CompetitorRecord& record) {
    ReadRosterLine(firstNames, record.firstName, sizeof record.firstName);
    // In step with the first names whatever the surname file's own length: once it is
    // exhausted the surnames read empty.
    ReadRosterLine(surnames, record.surname, sizeof record.surname);
}

void ReadRosterForWorldCup() {
    RosterFile firstNames = OpenRosterFile(kFirstNamesFile);
    RosterFile surnames = OpenRosterFile(kSurnamesFile);
    RosterFile flags = OpenRosterFile(kFlagsFile);

    // The end is tested after each entry, so a closing line break adds one empty entry and
    // an empty file gives one. The table holds kRosterSize records; further lines are
    // ignored.
    for (int i = 0; !flags.ended && i < kRosterSize; ++i) ReadFlagEntry(flags, roster[i]);

    // Counted from the first names alone: flag lines beyond them fill records the cup never
    // shows, and competitors without a flag line keep the flag they had.
    competitorCount = 0;
    while (!firstNames.ended && competitorCount < kRosterSize) {
        ReadNameEntry(firstNames, surnames, roster[competitorCount]);
        competitorCount += 1;
    }

    CloseRosterFile(firstNames);
    CloseRosterFile(surnames);
    CloseRosterFile(flags);
}
