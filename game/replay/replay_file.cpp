// SPDX-License-Identifier: GPL-3.0-or-later
// Kept replays: a small text file per jump under replays/.
//
//   valtrand-replay 1                       format and version
//   date 2026-12-18 20:01:33                the header a player can read
//   hill AUSTRIA K 190
//   mode training                           or worldcup
//   speed 1
//   competitor 0 Training                   index and name
//   distance 183
//   points 301.2
//   marks 18 18 19 18 18
//   end 183.25 117432                       posZ and distanceSum the jump ended with
//   equipment 1 1 1 1 1 1
//   random 1234567                          the generator's state at the start
//   wind 12 11 13                           wind, steps, effect, clicks, marks at the start
//   windsteps 0 -1 1
//   windeffect 0.0125
//   windclicks 0
//   judges 14 15 15 16 14
//   state posZ -65                          every field of the jump state, in a fixed order
//   ...
//   frames 520                              frames drawn, the first that stepped the jump
//   runstart 31
//   inputs 14                               then one line per message: frame, kind, view
//   3 L                                     (a small letter: it came between the World Cup's
//   40 V 6                                  two passes of the frame, from its computer;
//                                           P: the computer planned his jump)
//   check 1a2b3c4d                          FNV-1a of every byte before this line
//
// Numbers are written in the shortest form that reads back to the same float, so a replay
// starts from exactly the recorded state. Reading is strict: every line in its place, every
// number inside its range, the checksum right; anything else is refused with a reason.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "game/competition/competition.h"
#include "game/replay/replay.h"
#include "game/settings/atomic_file.h"
#include "game/settings/settings.h"

namespace {

// First word of the first line; ParseReplay refuses a text that does not begin with it, so
// changing it would shut out every replay already kept.
constexpr const char* kMagic = "valtrand-replay";
constexpr int32_t kMaxFrames = 1000000;  // over four hours at 60 frames a second
// ReadInputs checks the count a file claims against this before it reserves memory for that many
// messages.
constexpr size_t kMaxInputs = 200000;
constexpr float kMaxMagnitude = 100000;  // no value of a jump comes near this
constexpr size_t kMaxTextLength = 64;    // date, hill, names
// Ample for the largest replay the reader accepts: the longest message line, "1000000 V 8" with
// its break, is 12 bytes, so 200000 of them come to 2.4 million bytes.
constexpr long kMaxFileSize = 16 * 1024 * 1024;

// --- Writing --------------------------------------------------------------------------------

std::string Number(float value) {
    return FloatText(value);
}

// An int argument would fit this overload and the float one equally well and not compile, which is
// why callers cast to long first.
std::string Number(long value) {
    return std::to_string(value);
}

// The sum wraps modulo 2^32 by design of the hash. The cast to uint8_t matters where char is
// signed: a byte above 127 would otherwise be sign-extended and flip the upper bits too. The
// one-byte text "a" gives e40c292c.
uint32_t Checksum(const char* text, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<uint8_t>(text[i])) * 16777619u;
    return hash;
}

// Names come from roster files: nothing in them may break a line.
std::string Printable(const std::string& text) {
    // Control bytes become '?' because NextLine refuses a line that holds one. The cast to
    // unsigned keeps the bytes of accented letters, which would be negative as signed chars and
    // fall under 32. An empty name is written as "-", so its line still shows a value.
    std::string clean = text.substr(0, kMaxTextLength);
    for (char& c : clean) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    }
    return clean.empty() ? "-" : clean;
}

// Keyed is the reverse of this: one space after the key, everything up to the break is the value.
// The value must hold no break of its own.
void Line(std::string& out, const std::string& key, const std::string& value) {
    out += key;
    out += ' ';
    out += value;
    out += '\n';
}

// Exactly one space between numbers and none at the ends, since Words refuses anything else.
std::string Numbers(const float* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + Number(values[i]);
    return text;
}

// Relies on exactly one of the field's three member pointers being set; ReadStateField makes the
// same choice when reading, so a new kind of field has to be added to both.
std::string StateValue(const JumpState& state, const JumpStateField& field) {
    if (field.real) return Number(state.*field.real);
    if (field.flag) return state.*field.flag ? "1" : "0";
    return Number(static_cast<long>(state.*field.whole));
}

// --- Reading --------------------------------------------------------------------------------

struct Reader {
    // A view, not a copy: the caller's text must outlive the reader and every line and word cut
    // from it.
    std::string_view text;
    // Where the next unread line begins; equal to the size of the text once the last line has been
    // read.
    size_t at = 0;
    // Empty as long as nothing has gone wrong. ParseReplay judges the whole reading by it.
    std::string error;
};

// Keeps the first reason, the one nearest the damage, when callers further up fail as well. It
// returns false so that a reader can report and leave in one statement.
bool Fail(Reader& reader, const std::string& why) {
    if (reader.error.empty()) reader.error = why;
    return false;
}

// The next line without its break (a CR before it is dropped). Lines must end in a break.
bool NextLine(Reader& reader, std::string_view& line) {
    const size_t end = reader.text.find('\n', reader.at);
    if (end == std::string_view::npos) return Fail(reader, "the file is cut short");
    line = reader.text.substr(reader.at, end - reader.at);
    reader.at = end + 1;
    // Must come before the scan below, which would refuse the CR as a control byte.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (char c : line) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            return Fail(reader, "the file holds bytes no replay has");
        }
    }
    return true;
}

// The next line must be "key value"; value is the rest.
bool Keyed(Reader& reader, std::string_view key, std::string_view& value) {
    std::string_view line;
    if (!NextLine(reader, line)) return false;
    // The length is tested first so that line[key.size()] exists. The space after the key keeps
    // "wind" from accepting the line "windsteps 0 -1 1". A line with nothing after its space
    // passes with an empty value; the number readers turn that down themselves.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') {
        return Fail(reader, "expected the line \"" + std::string(key) + "\"");
    }
    value = line.substr(key.size() + 1);
    return true;
}

// Splits at single spaces into exactly count words.
bool Words(std::string_view text, std::string_view* words, int count) {
    for (int i = 0; i < count; ++i) {
        const size_t space = text.find(' ');
        const bool last = i == count - 1;
        if (last != (space == std::string_view::npos)) return false;
        words[i] = last ? text : text.substr(0, space);
        if (words[i].empty()) return false;
        if (!last) text.remove_prefix(space + 1);
    }
    return true;
}

bool ReadWhole(Reader& reader, std::string_view key, long low, long high, long& value) {
    std::string_view text;
    if (!Keyed(reader, key, text)) return false;
    if (!ReadWholeNumber(text, low, high, value)) {
        return Fail(reader, "the line \"" + std::string(key) + "\" holds a number out of range");
    }
    return true;
}

template <typename T>
bool ReadWholes(Reader& reader, std::string_view key, long low, long high, T* values, int count) {
    std::string_view text;
    // Six is the most words any caller asks for (the equipment); a larger count would write past
    // the array.
    std::string_view words[6];
    if (!Keyed(reader, key, text)) return false;
    if (!Words(text, words, count))
        return Fail(reader, "the line \"" + std::string(key) + "\" is incomplete");
    // Values are stored as they are read, so a failure leaves the earlier ones changed.
    // ParseReplay clears the whole replay on any error, and no caller may use it before that.
    for (int i = 0; i < count; ++i) {
        long value = 0;
        if (!ReadWholeNumber(words[i], low, high, value)) {
            return Fail(reader,
                        "the line \"" + std::string(key) + "\" holds a number out of range");
        }
        values[i] = static_cast<T>(value);
    }
    return true;
}

bool ReadReals(Reader& reader, std::string_view key, float* values, int count) {
    std::string_view text;
    // Five is the most any caller asks for (the judges' marks), and count must not exceed it.
    std::string_view words[5];
    if (!Keyed(reader, key, text)) return false;
    if (!Words(text, words, count))
        return Fail(reader, "the line \"" + std::string(key) + "\" is incomplete");
    for (int i = 0; i < count; ++i) {
        if (!ReadRealNumber(words[i], values[i])) {
            return Fail(reader,
                        "the line \"" + std::string(key) + "\" holds a number out of range");
        }
    }
    return true;
}

bool ReadText(Reader& reader, std::string_view key, std::string& value) {
    std::string_view text;
    if (!Keyed(reader, key, text)) return false;
    if (text.size() > kMaxTextLength)
        return Fail(reader, "the line \"" + std::string(key) + "\" is too long");
    value = std::string(text);
    return true;
}

bool ReadStateField(Reader& reader, JumpState& state, const JumpStateField& field) {
    std::string_view text;
    std::string_view words[2];
    if (!Keyed(reader, "state", text)) return false;
    // The name has to match as well as the place, so a file whose fields stand in another order is
    // refused instead of filling the wrong members.
    if (!Words(text, words, 2) || words[0] != field.name) {
        return Fail(reader, std::string("expected the state of ") + field.name);
    }
    // One of the three cases below applies, as the table sets one member pointer per field. A flag
    // is only 0 or 1, and a whole number may not be negative. The member is assigned even when the
    // number is bad, which is harmless because the false result makes ParseReplay discard
    // everything.
    bool good = true;
    long whole = 0;
    if (field.real) good = ReadRealNumber(words[1], state.*field.real);
    if (field.flag) {
        good = ReadWholeNumber(words[1], 0, 1, whole);
        state.*field.flag = whole == 1;
    }
    if (field.whole) {
        good = ReadWholeNumber(words[1], 0, 10000000, whole);
        state.*field.whole = static_cast<int32_t>(whole);
    }
    return good || Fail(reader, std::string("the state of ") + field.name + " is out of range");
}

// Values nothing in the game changes must hold what every jump starts with; the in-run's
// pace only what a computer opponent may choose for his start.
bool ConstantsHold(const JumpState& state) {
    const JumpState fresh;
    const bool pace = state.inrunAcceleration == fresh.inrunAcceleration ||
                      (state.inrunAcceleration >= 0.5f && state.inrunAcceleration <= 1.8f);
    // Exact comparison is right here: FloatText writes a float so that it reads back to the same
    // value, so an untouched constant returns unchanged.
    return pace && state.gravity == fresh.gravity && state.posX == fresh.posX;
}

bool ReadInput(Reader& reader, int32_t frames, int32_t previous, JumpInput& input) {
    std::string_view line;
    if (!NextLine(reader, line)) return false;
    std::string_view words[3];
    // The word count tells a view line from the rest: "40 V 6" has three words, "3 L" has two. The
    // second attempt fills the words afresh. Whether the count suits the kind is checked further
    // down, once the kind is known.
    const bool view = Words(line, words, 3);
    if (!view && !Words(line, words, 2)) return Fail(reader, "a message line is damaged");
    long frame = 0;
    // The previous message's frame is the lower limit, so frames never go backwards but several
    // messages may share one. The upper limit includes the frame count itself, for a message that
    // arrived after the last frame was drawn.
    if (!ReadWholeNumber(words[0], previous, frames, frame)) {
        return Fail(reader, "a message is out of order or past the last frame");
    }
    input.frame = static_cast<int32_t>(frame);
    input.view = 0;
    if (words[1].size() != 1) return Fail(reader, "a message line is damaged");
    // A small letter: the message came between the World Cup's two passes of its frame.
    char kind = words[1][0];
    // "12 l" is a left click in frame 12 with pass 1, "12 L" the same click with pass 0. The
    // letter is turned back to a capital here so that the checks below and JumpInputKind need only
    // one set.
    input.pass = kind >= 'a' && kind <= 'z' ? 1 : 0;
    if (input.pass) kind = static_cast<char>(kind - 'a' + 'A');
    if (kind != 'L' && kind != 'R' && kind != 'D' && kind != 'U' && kind != 'V' && kind != 'P') {
        return Fail(reader, "a message line is damaged");
    }
    input.kind = static_cast<JumpInputKind>(kind);
    // Three words and the kind V must go together: "40 V" without a number and "3 L 6" with one
    // are both refused.
    if (view != (kind == 'V')) return Fail(reader, "a message line is damaged");
    long chosen = 0;
    if (view && !ReadWholeNumber(words[2], 1, 8, chosen))
        return Fail(reader, "a view is out of range");
    input.view = static_cast<int>(chosen);
    return true;
}

bool ReadSpeed(Reader& reader, float& speed) {
    std::string_view text;
    if (!Keyed(reader, "speed", text)) return false;
    // Comparing floats with == works because the text "0.1" reads to the very float that 0.1f is.
    // A speed added to the game has to be added here too, or its replays are refused.
    if (!ReadRealNumber(text, speed) || (speed != 0.1f && speed != 0.5f && speed != 1.0f)) {
        return Fail(reader, "the speed is none the game has");
    }
    return true;
}

bool ReadHeader(Reader& reader, ReplayFile& replay) {
    ReplayHeader& header = replay.header;
    JumpRecording& recording = replay.recording;
    std::string mode;
    std::string competitor;
    long distance = 0;
    if (!ReadText(reader, "date", header.date) || !ReadText(reader, "hill", header.hill)) {
        return false;
    }
    // Checked before the rest of the header, so a player without the hill is told its name and not
    // some later complaint.
    if (FindInstalledHill(header.hill) == nullptr) {
        return Fail(reader,
                    "the replay is of the hill " + header.hill + ", which is not installed");
    }
    if (!ReadText(reader, "mode", mode)) return false;
    if (mode != "training" && mode != "worldcup") return Fail(reader, "the mode is unknown");
    recording.worldCup = mode == "worldcup";
    if (!ReadSpeed(reader, recording.speed) || !ReadText(reader, "competitor", competitor)) {
        return false;
    }
    // Split at the first space only, so a name of several words stays whole. With no space,
    // substr(0, npos) takes the entire text as the index and the name stays empty. The index is
    // held to the roster's size because CompetitorName uses it as an index into the roster.
    const size_t space = competitor.find(' ');
    long index = 0;
    if (!ReadWholeNumber(std::string_view(competitor).substr(0, space), 0, kRosterSize - 1,
                         index)) {
        return Fail(reader, "the competitor is out of range");
    }
    recording.competitor = static_cast<int>(index);
    header.competitorName = space == std::string::npos ? "" : competitor.substr(space + 1);
    if (!ReadWhole(reader, "distance", 0, 100000, distance)) return false;
    header.distance = static_cast<int>(distance);
    if (!ReadReals(reader, "points", &header.points, 1) ||
        !ReadReals(reader, "marks", header.marks, 5)) {
        return false;
    }
    std::string_view end;
    std::string_view words[2];
    long sum = 0;
    // This line mixes a real and a whole number, so neither ReadReals nor ReadWholes fits and it
    // is taken apart by hand.
    if (!Keyed(reader, "end", end)) return false;
    if (!Words(end, words, 2) || !ReadRealNumber(words[0], header.endPosZ) ||
        !ReadWholeNumber(words[1], 0, 10000000, sum)) {
        return Fail(reader, "the end line is damaged");
    }
    header.endDistanceSum = static_cast<int32_t>(sum);
    return ReadWholes(reader, "equipment", 0, 999, recording.equipment, 6);
}

bool ReadStart(Reader& reader, JumpSnapshot& start) {
    long random = 0;
    long clicks = 0;
    if (!ReadWhole(reader, "random", 0, 4294967295L, random)) return false;
    start.randomState = static_cast<uint32_t>(random);
    if (!ReadReals(reader, "wind", start.wind, 3) ||
        !ReadWholes(reader, "windsteps", -100000, 100000, start.windStep, 3) ||
        !ReadReals(reader, "windeffect", &start.windEffect, 1) ||
        !ReadWhole(reader, "windclicks", 0, 1, clicks) ||
        !ReadReals(reader, "judges", start.judgeMarks, 5)) {
        return false;
    }
    start.windClicks = static_cast<int>(clicks);
    // One line per entry of kJumpStateFields, in table order, as FormatReplay wrote them. Adding,
    // renaming or reordering an entry therefore makes files kept earlier unreadable, so it goes
    // with a new kReplayFormatVersion.
    for (int i = 0; i < kJumpStateFieldCount; ++i) {
        if (!ReadStateField(reader, start.jump, kJumpStateFields[i])) return false;
    }
    if (!ConstantsHold(start.jump)) return Fail(reader, "the replay's physics is not this game's");
    return true;
}

bool ReadInputs(Reader& reader, JumpRecording& recording) {
    long frames = 0;
    long runStart = 0;
    long count = 0;
    // The order counts: the frame count read first is the upper limit for runstart here and for
    // every message's frame below. A runstart of -1 means the jump was never stepped.
    if (!ReadWhole(reader, "frames", 0, kMaxFrames, frames) ||
        !ReadWhole(reader, "runstart", -1, frames, runStart) ||
        !ReadWhole(reader, "inputs", 0, static_cast<long>(kMaxInputs), count)) {
        return false;
    }
    recording.frames = static_cast<int32_t>(frames);
    recording.runStartFrame = static_cast<int32_t>(runStart);
    recording.inputs.clear();
    recording.inputs.reserve(static_cast<size_t>(count));
    int32_t previous = 0;
    for (long i = 0; i < count; ++i) {
        JumpInput input{};
        if (!ReadInput(reader, recording.frames, previous, input)) return false;
        recording.inputs.push_back(input);
        previous = input.frame;
    }
    return true;
}

// The last line holds the checksum of everything before it.
bool ChecksumHolds(std::string_view text, std::string& error) {
    if (text.empty() || text.back() != '\n') {
        error = "the file is cut short";
        return false;
    }
    // Searching from size - 2 passes over the final break and finds the one before the last line.
    // In "ab\ncheck 1\n", 11 bytes long, it finds position 2, so the last line begins at 3 and is
    // 7 bytes long.
    const size_t lastStart = text.rfind('\n', text.size() - 2);
    const size_t begin = lastStart == std::string_view::npos ? 0 : lastStart + 1;
    std::string_view last = text.substr(begin, text.size() - 1 - begin);
    if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
    const std::string_view key = "check ";
    if (last.substr(0, key.size()) != key) {
        error = "the file is cut short";
        return false;
    }
    char expected[16];
    // Covers the bytes before the last line, the break in front of it included, just what
    // FormatReplay had written when it took its sum. The raw bytes count, so a file whose line
    // ends were converted no longer matches. The digits are compared as text: eight of them, in
    // small letters.
    std::snprintf(expected, sizeof expected, "%08x", Checksum(text.data(), begin));
    if (last.substr(key.size()) != expected) {
        error = "the file is damaged (its checksum does not match)";
        return false;
    }
    return true;
}

std::string DateNow() {
    const std::time_t now = std::time(nullptr);
    // Stands as the date if the local time cannot be had, so the header and the file name still
    // have their usual form.
    char text[32] = "0000-00-00 00:00:00";
    if (const std::tm* local = std::localtime(&now)) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
    }
    return text;
}

// "2026-12-18 20:01:33" becomes "2026-12-18_200133", which sorts like the date.
std::string FileStem(const std::string& date) {
    std::string stem;
    for (char c : date) {
        if (c == ' ') {
            stem += '_';
        } else if (c != ':') {
            // Colons are dropped because Windows does not allow them in file names.
            stem += c;
        }
    }
    return stem;
}

std::string CompetitorName(const JumpRecording& recording) {
    if (!recording.worldCup) return "Training";
    const CompetitorRecord& record = roster[recording.competitor];
    return std::string(record.firstName) + " " + record.surname;
}

// Gives for example "replays/2026-12-18_200133_training_183m", still without the extension:
// FreePath adds ".replay" or a number and ".replay", and PathFits expects the same endings.
std::string PathBase(const char* folder, const std::string& date, const JumpRecording& recording,
                     int distance) {
    return std::string(folder) + "/" + FileStem(date) + "_" +
           (recording.worldCup ? "worldcup" : "training") + "_" + std::to_string(distance) + "m";
}

// Whether a kept name is the one FreePath gives this date, mode and distance ("..._183m.replay"
// or "..._183m_2.replay").
bool PathFits(const std::string& path, const std::string& base) {
    // The base ends in the "m" of the distance, so a base for 18 metres does not match a file
    // named for 183.
    if (path.rfind(base, 0) != 0) return false;
    const std::string rest = path.substr(base.size());
    if (rest == ".replay") return true;
    const std::string tail = ".replay";
    if (rest.size() <= 1 + tail.size() || rest[0] != '_' || !rest.ends_with(tail)) return false;
    // What lies between the underscore and the extension: for "_2.replay", 9 characters less 1 and
    // 7 leaves the single "2". The length test above has made sure that at least one character is
    // there.
    const std::string number = rest.substr(1, rest.size() - 1 - tail.size());
    return number.find_first_not_of("0123456789") == std::string::npos;
}

std::string FreePath(const std::string& base) {
    std::string path = base + ".replay";
    std::error_code ignored;
    // Numbering starts at 2 because the plain name counts as the first. It takes a second jump of
    // the same mode and distance within the same second to get there.
    for (int n = 2; std::filesystem::exists(path, ignored) && n < 1000; ++n) {
        path = base + "_" + std::to_string(n) + ".replay";
    }
    return path;
}

// The end of the recorded jump: the real state, also while an instant replay has it aside.
JumpSnapshot EndOfRecordedJump() {
    // During an instant replay the global jump state belongs to the replay, so capturing it would
    // give a jump only partly flown.
    if (ReplayRunning() && !SavedReplayRunning()) return replaySession.real;
    return CaptureJumpSnapshot();
}

}  // namespace

std::string FloatText(float value) {
    char text[32];
    // Without a precision to_chars gives the shortest text that reads back to the same float, with
    // a point whatever the locale: 1.0f becomes "1". That is far shorter than 32 characters, so
    // the result needs no error check.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool ReadWholeNumber(std::string_view word, long low, long high, long& value) {
    // from_chars takes no leading space or plus sign and reports a number too big for a long. It
    // also stops quietly at the first foreign character, so the end pointer is compared to refuse
    // "12x". The value may have been changed even when the answer is false.
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && value >= low &&
           value <= high;
}

bool ReadRealNumber(std::string_view word, float& value) {
    // from_chars also accepts "inf" and "nan", which the finite test turns away before they can
    // reach the physics.
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() &&
           std::isfinite(value) && std::fabs(value) <= kMaxMagnitude;
}

// The order of the lines is the format: ReadHeader, ReadStart and ReadInputs expect just this
// sequence, so a change here needs the same change there and a new version number.
std::string FormatReplay(const ReplayFile& replay) {
    const ReplayHeader& header = replay.header;
    const JumpRecording& recording = replay.recording;
    const JumpSnapshot& start = recording.start;
    std::string out;
    Line(out, kMagic, std::to_string(kReplayFormatVersion));
    Line(out, "date", Printable(header.date));
    Line(out, "hill", Printable(header.hill));
    Line(out, "mode", recording.worldCup ? "worldcup" : "training");
    Line(out, "speed", Number(recording.speed));
    Line(out, "competitor",
         std::to_string(recording.competitor) + " " + Printable(header.competitorName));
    Line(out, "distance", Number(static_cast<long>(header.distance)));
    Line(out, "points", Number(header.points));
    Line(out, "marks", Numbers(header.marks, 5));
    Line(out, "end",
         Number(header.endPosZ) + " " + Number(static_cast<long>(header.endDistanceSum)));
    std::string equipment;
    for (int i = 0; i < 6; ++i)
        equipment += (i ? " " : "") + std::to_string(recording.equipment[i]);
    Line(out, "equipment", equipment);
    Line(out, "random", Number(static_cast<long>(start.randomState)));
    Line(out, "wind", Numbers(start.wind, 3));
    Line(out, "windsteps",
         std::to_string(start.windStep[0]) + " " + std::to_string(start.windStep[1]) + " " +
             std::to_string(start.windStep[2]));
    Line(out, "windeffect", Number(start.windEffect));
    Line(out, "windclicks", std::to_string(start.windClicks));
    Line(out, "judges", Numbers(start.judgeMarks, 5));
    for (int i = 0; i < kJumpStateFieldCount; ++i) {
        const JumpStateField& field = kJumpStateFields[i];
        Line(out, "state", std::string(field.name) + " " + StateValue(start.jump, field));
    }
    Line(out, "frames", std::to_string(recording.frames));
    Line(out, "runstart", std::to_string(recording.runStartFrame));
    Line(out, "inputs", std::to_string(recording.inputs.size()));
    for (const JumpInput& input : recording.inputs) {
        const char kind = static_cast<char>(input.kind);
        // A message with a pass above 0 gets its letter in small: a plan made between the two
        // passes of frame 12 is written "12 p". Only a view carries a third word.
        out += std::to_string(input.frame) + " " +
               static_cast<char>(input.pass > 0 ? kind - 'A' + 'a' : kind);
        if (input.kind == JumpInputKind::View) out += " " + std::to_string(input.view);
        out += '\n';
    }
    char check[16];
    // Taken before the check line is added, so the sum covers everything above that line and
    // nothing of it.
    std::snprintf(check, sizeof check, "%08x", Checksum(out.data(), out.size()));
    Line(out, "check", check);
    return out;
}

bool ParseReplay(const char* text, size_t size, ReplayFile& replay, std::string& error) {
    replay = ReplayFile{};
    error.clear();
    // A null text is treated as an empty one and refused below, like any text without the first
    // line.
    if (text == nullptr) size = 0;
    const std::string_view all(text == nullptr ? "" : text, size);
    Reader reader{all, 0, {}};
    std::string_view version;
    if (!Keyed(reader, kMagic, version)) {
        error = "it is not a Valtrand replay";
        return false;
    }
    long number = 0;
    // The version is judged before the checksum and the fields, so a replay of another format is
    // named as such and not called damaged.
    if (!ReadWholeNumber(version, 1, 1000000, number) || number != kReplayFormatVersion) {
        error = "it was kept by another version of the game (format " + std::string(version) +
                ", this game reads " + std::to_string(kReplayFormatVersion) + ")";
        return false;
    }
    if (!ChecksumHolds(all, error)) return false;
    // Each step runs only if the one before succeeded, as they share the reader's position.
    // ReadInputs must come last, its lines standing at the end of the file.
    const bool read = ReadHeader(reader, replay) && ReadStart(reader, replay.recording.start) &&
                      ReadInputs(reader, replay.recording);
    std::string_view check;
    if (read && !Keyed(reader, "check", check)) Fail(reader, "the file has lines past its end");
    // A second check line could satisfy the checksum test while the first one ends the reading
    // here; the position then falls short of the end and the text is refused.
    if (read && reader.error.empty() && reader.at != all.size()) {
        Fail(reader, "the file has lines past its end");
    }
    if (!reader.error.empty()) {
        error = reader.error;
        // Whatever had been read is dropped, so the caller gets either a complete replay or an
        // empty one.
        replay = ReplayFile{};
        return false;
    }
    return true;
}

int DistanceOf(const JumpState& state) {
    // JumpDistance works on the global jump, so the given state is put in its place for the one
    // call. The real state must be back before returning, or the jump in progress would go on from
    // the wrong one. The cast drops any fraction of a metre.
    const JumpState real = jump;
    jump = state;
    const int distance = static_cast<int>(JumpDistance());
    jump = real;
    return distance;
}

float PointsOf(const JumpSnapshot& snapshot, bool worldCup) {
    // The same exchange as in DistanceOf, with the judges' marks as well, since the points are to
    // be those of the snapshot and not of whatever marks are current.
    float realMarks[5];
    for (int i = 0; i < 5; ++i) {
        realMarks[i] = judgeMarks[i];
        judgeMarks[i] = snapshot.judgeMarks[i];
    }
    const JumpState real = jump;
    jump = snapshot.jump;
    const float points = JumpPoints(worldCup);
    jump = real;
    for (int i = 0; i < 5; ++i) judgeMarks[i] = realMarks[i];
    return points;
}

// The kept replay of the recording in progress, dated now unless it was kept before.
static bool CurrentReplay(ReplayFile& replay) {
    const JumpRecording* recording = CurrentRecording();
    if (recording == nullptr) return false;
    // Every figure of the header comes from this one snapshot, so the distance, the points and the
    // end that playback is checked against belong to the same moment.
    const JumpSnapshot end = EndOfRecordedJump();
    replay.recording = *recording;
    ReplayHeader& header = replay.header;
    // A recording kept again (a longer record, or S after the record) keeps its first date,
    // which its name carries.
    header.date = recordKeeping.savedDate.empty() ? DateNow() : recordKeeping.savedDate;
    header.hill = CurrentHillEntry().label;
    header.competitorName = CompetitorName(*recording);
    // The figures the records get: the HUD's points may still be a frame behind the distance.
    header.distance = DistanceOf(end.jump);
    header.points = PointsOf(end, recording->worldCup);
    for (int i = 0; i < 5; ++i) header.marks[i] = end.judgeMarks[i];
    header.endPosZ = end.jump.posZ;
    header.endDistanceSum = end.jump.distanceSum;
    return true;
}

bool CurrentReplayText(std::string& text) {
    ReplayFile replay;
    if (!CurrentReplay(replay)) return false;
    text = FormatReplay(replay);
    return true;
}

bool SaveCurrentReplay(std::string& path, ReplayKeeper keeper) {
    ReplayFile replay;
    if (!CurrentReplay(replay)) return false;
    const bool forRecord = keeper == ReplayKeeper::Records;
    const char* folder = forRecord ? kRecordReplayFolder : kReplayFolder;
    // The date in the name is the header's. Once one keeper has saved the jump, savedDate makes
    // the other's file carry the same date.
    const std::string base =
        PathBase(folder, replay.header.date, replay.recording, replay.header.distance);

    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Kept again under its name, unless the jump went on to another distance since (it left
    // the snow again): the name always tells the distance the file holds.
    std::string& kept = forRecord ? recordKeeping.recordPath : recordKeeping.savedPath;
    // Saved again at 183 metres, the file is replaced under its own name. If the jump has since
    // gone on to 184, the base no longer fits, a new name is found and the 183 metre file stays.
    path = !kept.empty() && PathFits(kept, base) ? kept : FreePath(base);
    const std::string text = FormatReplay(replay);
    if (!WriteFileAtomically(path.c_str(), text.data(), text.size())) return false;
    // The path and the date are remembered only after the write has succeeded, so a failed save
    // leaves the earlier file as the known one, and the next attempt does not take up a name that
    // was never written.
    kept = path;
    recordKeeping.savedDate = replay.header.date;
    return true;
}

bool LoadReplayFile(const char* path, ReplayFile& replay, std::string& error) {
    FILE* file = OpenPlayerFile(path, "rb");
    if (file == nullptr) {
        error = "the file cannot be opened";
        return false;
    }
    std::string text;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
        // Stops at most one buffer past the limit, so a huge file is never read into memory whole;
        // the size test below then refuses it.
        if (text.size() > static_cast<size_t>(kMaxFileSize)) break;
    }
    // Asked before fclose, after which the stream may no longer be used. fread returns 0 both at
    // the end and on an error, and only this tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "the file cannot be read";
        return false;
    }
    if (text.size() > static_cast<size_t>(kMaxFileSize)) {
        error = "the file is far too large for a replay";
        return false;
    }
    return ParseReplay(text.data(), text.size(), replay, error);
}
