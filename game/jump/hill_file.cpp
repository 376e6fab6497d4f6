// SPDX-License-Identifier: GPL-3.0-or-later
// Hill files: reading and writing hills/NAME.hill, and the list of installed hills. A hill
// written by hand is checked for everything the physics, the distance and the scene take for
// granted, so a hill that is read can be jumped on; anything else is refused with its line.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/jump/jump.h"
#include "game/settings/player_file.h"

// Turns hill text into a checked HillEntry, writes an entry back as text, and fills the list of
// hills the game can choose from. ReadHillText cuts the text into lines and hands each to
// ReadLine, which picks a handler by the first word; the handlers store into one shared Reading
// and the first refusal ends the file. CheckProfile then judges the hill as a whole, because its
// rules compare points that come from different lines. ReadInstalledHills runs this over a folder,
// with the built-in hill at index 0 and the accepted ones behind it, and that is the list
// currentHillEntry counts in.
std::vector<HillEntry> installedHills;
std::vector<std::string> hillProblems;

namespace {

constexpr const char* kMagic = "valtrand-hill";
// Compared for equality with the header's second word, so raising it makes files with the old
// number unreadable unless the reader learns to take both.
constexpr int kVersion = 1;
// Applied twice: ReadWholeFile stops reading beyond it, and ReadHillText tests it again for text
// that did not come through there.
constexpr size_t kMaxFileBytes = 16 * 1024;
constexpr size_t kMaxLabel = 23;  // what fits the hill selection's line
constexpr size_t kMaxName = 32;

// A line cut into words at spaces and tabs.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Blanks at the end of a line leave end equal to at; without this test they would add an
        // empty word. So "  k  190 " gives just "k" and "190", and ReadLine may look at
        // words[0][0] unchecked.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// A finite decimal number and nothing else; no hex, no inf, no nan.
bool ParseNumber(const std::string& word, float& value) {
    if (word.empty() || word.size() > 24) return false;
    for (char c : word) {
        // strtod itself would take "0x10", "inf" and "nan"; this filter is what keeps them out.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    }
    // strtod sets errno on a range error but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(word.c_str(), &end);
    // Words such as "1-2" or "1.5.2" pass the character filter, but strtod stops in the middle of
    // them, so end falls short of the word's end.
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(d)) return false;
    if (std::fabs(d) > 1e6) return false;
    value = static_cast<float>(d);
    return true;
}

// What is known so far about one file being read. It only refers to the hill it fills, so that
// hill must outlive it. The seen flags catch a key given twice and, at the end, one never given;
// the two counts are also the index the next point must carry.
struct Reading {
    explicit Reading(HillEntry& into) : hill(into) {}
    HillEntry& hill;
    int line = 0;
    std::string reason;
    bool seenLabel = false, seenCountry = false, seenMap = false, seenK = false, seenHs = false;
    bool seenStands = false, seenGround = false, seenTerrain = false, seenSky = false;
    bool seenTower = false;
    int inrunCount = 0, landingCount = 0;
};

// Returns false whatever the reason, so a reader can note the reason and give up in one return
// statement.
bool Refuse(Reading& r, const std::string& reason) {
    r.reason = reason;
    return false;
}

// The numbers after the key, exactly count of them, each within [low, high].
bool Numbers(Reading& r, const std::vector<std::string>& words, size_t count, float* out, float low,
             float high) {
    // words[0] is the key itself, hence one word more than there are numbers.
    if (words.size() != count + 1)
        return Refuse(r, "'" + words[0] + "' takes " + std::to_string(count) + " number" +
                             (count == 1 ? "" : "s"));
    for (size_t i = 0; i < count; ++i) {
        // The value lands in out before its range is tested, so a refused line can leave it in the
        // entry. ReadHillText drops its working entry on any refusal, so the caller never sees it.
        if (!ParseNumber(words[i + 1], out[i]))
            return Refuse(r, "'" + words[i + 1] + "' is not a number");
        if (out[i] < low || out[i] > high)
            return Refuse(r, "'" + words[0] + "' value " + words[i + 1] + " is outside " +
                                 std::to_string(static_cast<int>(low)) + " .. " +
                                 std::to_string(static_cast<int>(high)));
    }
    return true;
}

// Stands before the value's reader in each && chain, so a repeated key is refused before it can
// overwrite the first value. The flag set here is what CheckProfile later takes as proof that the
// key was given.
bool Once(Reading& r, bool& seen, const std::string& key) {
    if (seen) return Refuse(r, "'" + key + "' given twice");
    seen = true;
    return true;
}

// Works on the raw line and not on its words, so that spaces inside the label survive as typed.
// ReadLine comes here only when the first word is the key, so the first "label" found is the key
// and not part of the name.
bool ReadLabel(Reading& r, const std::string& text) {
    // The rest of the line after "label ", as the bitmap font can print it.
    std::string label = text.substr(text.find("label") + 5);
    while (!label.empty() && (label.front() == ' ' || label.front() == '\t')) label.erase(0, 1);
    while (!label.empty() && (label.back() == ' ' || label.back() == '\t')) label.pop_back();
    if (label.empty()) return Refuse(r, "the label is empty");
    if (label.size() > kMaxLabel)
        return Refuse(r, "the label is longer than " + std::to_string(kMaxLabel) + " letters");
    for (char c : label) {
        const bool printable =
            (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '.';
        if (!printable) return Refuse(r, "the label may hold only A-Z, 0-9, space, '-' and '.'");
    }
    r.hill.label = label;
    return true;
}

bool ReadCountry(Reading& r, const std::vector<std::string>& words) {
    if (words.size() != 2 || words[1].size() != 3 ||
        !std::all_of(words[1].begin(), words[1].end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return Refuse(r, "the country is three capital letters");
    r.hill.country = words[1];
    return true;
}

// Points must come in order without gaps: the index written in the line has to equal the number of
// points read so far. After points 0 and 1 only "inrun 2 ..." is accepted. In-run and landing
// lines may be mixed, as each kind has its own count. The file gives z before y.
bool ReadPoint(Reading& r, const std::vector<std::string>& words, bool inrun) {
    const int expected = inrun ? r.inrunCount : r.landingCount;
    const int total = inrun ? 13 : 12;
    float v[4];
    if (!Numbers(r, words, inrun ? 3 : 4, v, -2000, 2000)) return false;
    if (v[0] != static_cast<float>(expected))
        return Refuse(r, std::string(inrun ? "in-run" : "landing") + " point " +
                             std::to_string(expected) + " expected here");
    // Keeps the writes below inside the arrays: after 13 in-run points a line "inrun 13 ..." has
    // the expected index, and only this test stops it.
    if (expected >= total)
        return Refuse(r, std::string("more than ") + std::to_string(total) +
                             (inrun ? " in-run" : " landing") + " points");
    HillProfile& p = r.hill.profile;
    if (inrun) {
        p.inrunZ[expected] = v[1];
        p.inrunY[expected] = v[2];
        ++r.inrunCount;
    } else {
        // Numbers applied one wide range to all four values, so the half-width needs its own
        // limits here.
        if (v[3] < 1 || v[3] > 100) return Refuse(r, "a half-width is outside 1 .. 100");
        p.landingZ[expected] = v[1];
        p.landingY[expected] = v[2];
        p.landingHalfWidth[expected] = v[3];
        ++r.landingCount;
    }
    return true;
}

// Last in ReadLine's chain, so a key that matches nothing here either is refused as unknown; a
// misspelt key is not passed over.
bool ReadPlacement(Reading& r, const std::vector<std::string>& words) {
    const std::string& key = words[0];
    HillPlacement& place = r.hill.placement;
    if (key == "stands") {
        // Read into a local array first, because the six numbers alternate between two arrays and
        // two single fields: out and up for index 0, out and up for index 1, then first and step.
        float v[6];
        if (!Once(r, r.seenStands, key) || !Numbers(r, words, 6, v, -500, 500)) return false;
        place.standsOut[0] = v[0];
        place.standsUp[0] = v[1];
        place.standsOut[1] = v[2];
        place.standsUp[1] = v[3];
        place.standsFirst = v[4];
        place.standsStep = v[5];
        return true;
    }
    if (key == "ground")
        return Once(r, r.seenGround, key) && Numbers(r, words, 1, &place.groundY, -2000, 2000);
    if (key == "terrain")
        return Once(r, r.seenTerrain, key) && Numbers(r, words, 3, place.terrain, -5000, 5000);
    if (key == "sky")
        return Once(r, r.seenSky, key) && Numbers(r, words, 1, &place.skyY, -2000, 2000);
    if (key == "tower")
        return Once(r, r.seenTower, key) && Numbers(r, words, 1, &place.towerHeight, 0, 500);
    return Refuse(r, "unknown key '" + key + "'");
}

bool ReadLine(Reading& r, const std::string& text) {
    const std::vector<std::string> words = Words(text);
    // A '#' opens a comment only as the first character of the first word. "k 190 # note" is four
    // words and is refused, since k takes one number.
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& key = words[0];
    HillEntry& h = r.hill;
    if (key == "label") return Once(r, r.seenLabel, key) && ReadLabel(r, text);
    if (key == "country") return Once(r, r.seenCountry, key) && ReadCountry(r, words);
    if (key == "map") {
        float v[2];
        if (!Once(r, r.seenMap, key) || !Numbers(r, words, 2, v, 0, 1)) return false;
        h.mapX = v[0];
        h.mapY = v[1];
        return true;
    }
    if (key == "k") return Once(r, r.seenK, key) && Numbers(r, words, 1, &h.kPoint, 20, 300);
    if (key == "hs") return Once(r, r.seenHs, key) && Numbers(r, words, 1, &h.hillSize, 20, 350);
    if (key == "inrun") return ReadPoint(r, words, true);
    if (key == "landing") return ReadPoint(r, words, false);
    return ReadPlacement(r, words);
}

// What the physics, the distance and the scene rely on, checked once everything is read.
bool CheckProfile(Reading& r) {
    const HillEntry& h = r.hill;
    const HillProfile& p = h.profile;
    // Names only the first missing key in this order; the next one shows up once that is mended.
    const char* missing = !r.seenLabel     ? "label"
                          : !r.seenCountry ? "country"
                          : !r.seenMap     ? "map"
                          : !r.seenK       ? "k"
                          : !r.seenHs      ? "hs"
                          : !r.seenStands  ? "stands"
                          : !r.seenGround  ? "ground"
                          : !r.seenTerrain ? "terrain"
                          : !r.seenSky     ? "sky"
                          : !r.seenTower   ? "tower"
                                           : nullptr;
    if (missing) return Refuse(r, std::string("'") + missing + "' is missing");
    if (r.inrunCount != 13) return Refuse(r, "13 in-run points are needed");
    if (r.landingCount != 12) return Refuse(r, "12 landing points are needed");
    // For K 190 this allows a hill size from 190 to 256.5.
    if (h.hillSize < h.kPoint || h.hillSize > h.kPoint * 1.35f)
        return Refuse(r, "the hill size must lie between K and 1.35 K");
    if (p.inrunZ[11] != 0) return Refuse(r, "the take-off edge (in-run point 11) must be at z = 0");
    if (p.inrunZ[12] != p.inrunZ[11] || p.inrunY[12] != p.inrunY[11])
        return Refuse(r, "in-run point 12 must repeat point 11");
    // SetLineThrough divides by the difference in z of neighbouring points, so equal values would
    // divide by zero. The loop ends before the pair 11 and 12, which was just required to
    // coincide.
    for (int i = 0; i < 11; ++i) {
        if (!(p.inrunZ[i] < p.inrunZ[i + 1]))
            return Refuse(r, "the in-run's z must grow from point " + std::to_string(i));
    }
    if (p.inrunY[0] < p.inrunY[1]) return Refuse(r, "the start platform must not rise backwards");
    // Begins at point 1, because the platform between 0 and 1 may be level, as it is on the
    // built-in hill (69 and 69).
    for (int k = 1; k < 11; ++k) {
        if (!(p.inrunY[k] > p.inrunY[k + 1]))
            return Refuse(r, "the in-run does not descend after point " + std::to_string(k));
    }
    // Joins the two profiles without a gap or a step: the landing hill begins at the z and the
    // height where the in-run ends.
    if (p.landingZ[0] != 0 || p.landingY[0] != p.inrunY[11])
        return Refuse(r, "landing point 0 must be the take-off edge");
    for (int i = 0; i < 11; ++i) {
        if (!(p.landingZ[i] < p.landingZ[i + 1]))
            return Refuse(r, "the landing hill's z must grow from point " + std::to_string(i));
    }
    // Stops at point 10; the last segment is the outrun, which the next test wants flat.
    for (int i = 0; i < 10; ++i) {
        if (!(p.landingY[i] > p.landingY[i + 1]))
            return Refuse(r, "the landing hill does not descend after point " + std::to_string(i));
    }
    if (p.landingY[11] != p.landingY[10])
        return Refuse(r, "the outrun (points 10 to 11) must be flat");
    if (p.landingZ[11] - p.landingZ[10] < 40) return Refuse(r, "the outrun is shorter than 40 m");
    // Measured along the slope from the edge to point 10, without the outrun. For K 190 at least
    // 171 m are needed; the built-in hill's segments add up to about 188.6 m, so asking for the
    // full K would refuse it.
    float profileLength = 0;
    for (int i = 0; i < 10; ++i)
        profileLength +=
            std::hypot(p.landingZ[i + 1] - p.landingZ[i], p.landingY[i + 1] - p.landingY[i]);
    if (profileLength < 0.9f * h.kPoint)
        return Refuse(r, "the landing hill ends well before the K point");
    return true;
}

// The name is the file's name without ".hill". Dots, slashes and capitals are all refused, so it
// cannot hold a path.
bool NameIsSafe(const std::string& name) {
    return !name.empty() && name.size() <= kMaxName &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

// Compares stored bytes, not values, so 0 and -0 count as different here.
bool SameProfile(const HillProfile& a, const HillProfile& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The whole file, or false if it cannot be read or is too large to be a hill.
bool ReadWholeFile(const std::string& path, std::string& text) {
    FILE* file = OpenPlayerFile(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t got = 0;
    bool fits = true;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
        // Tested after each block, so at most one buffer beyond the limit is ever held, however
        // large the file is.
        if (text.size() > kMaxFileBytes) {
            fits = false;
            break;
        }
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it has to
    // be asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return fits && !failed;
}

std::string FormatNumber(float v) {
    // The shortest text that reads back to the same float.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        // Two tests: the text must read back to the same float, and it must have no exponent. 25.5
        // fails as "3e+01" and "26" and passes as "25.5"; 190 would read back from "1.9e+02" but
        // goes on to "190".
        if (std::strtof(text, nullptr) == v && !std::strchr(text, 'e')) return text;
    }
    // Reached when every faithful text has an exponent, as for very small values. Nine digits are
    // enough for any float, and ParseNumber accepts the 'e'.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

}  // namespace

// The placement is not set here, so it keeps HillEntry's defaults. ReadInstalledHills compares a
// file of this name with the text of this entry, so a change to any value here makes older copies
// count as different.
HillEntry BuiltInHill() {
    HillEntry h;
    h.name = kBuiltInHillName;
    h.label = "AUSTRIA K 190";
    h.country = "AUT";
    h.mapX = 0.52f;
    h.mapY = 0.52f;
    h.kPoint = 190;
    h.hillSize = 190;
    h.profile = hillCatalogue[0];
    h.builtIn = true;
    return h;
}

// Fills hill only on success; after a refusal it is as the caller left it, and reason says why.
// line is the 1-based line at fault, or 0 when no single line is. The text carries no name, so the
// caller sets hill.name beforehand and it is kept.
bool ReadHillText(const std::string& text, HillEntry& hill, int& line, std::string& reason) {
    HillEntry read;
    Reading r(read);
    line = 0;
    if (text.size() > kMaxFileBytes) {
        reason = "the file is larger than a hill can be";
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        reason = "the file is not text";
        return false;
    }
    size_t at = 0;
    bool headerRead = false;
    // With <= an empty text, or one ending in a newline, still gets a last, empty line. The test
    // for end at the bottom then leaves the loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string content = text.substr(at, end - at);
        // Files with Windows line ends read the same; otherwise the last word of each line would
        // carry the '\r' and be refused.
        if (!content.empty() && content.back() == '\r') content.pop_back();
        ++r.line;
        at = end + 1;
        // Blank lines may stand before the header, but a '#' line may not: it is taken for the
        // header and refused.
        if (!headerRead) {
            const std::vector<std::string> words = Words(content);
            if (words.empty()) {
                if (end == text.size()) break;
                continue;
            }
            if (words.size() != 2 || words[0] != kMagic) {
                line = r.line;
                reason = "not a hill file (the first line must be 'valtrand-hill 1')";
                return false;
            }
            if (words[1] != std::to_string(kVersion)) {
                line = r.line;
                reason = "hill file version " + words[1] + " is not known to this game";
                return false;
            }
            headerRead = true;
            continue;
        }
        if (!ReadLine(r, content)) {
            line = r.line;
            reason = r.reason;
            return false;
        }
        if (end == text.size()) break;
    }
    if (!headerRead) {
        reason = "not a hill file (the first line must be 'valtrand-hill 1')";
        return false;
    }
    if (!CheckProfile(r)) {
        line = 0;
        reason = r.reason;
        return false;
    }
    // The working entry replaces the caller's whole, so the name has to be carried over first.
    read.name = hill.name;
    hill = read;
    return true;
}

// Writes the keys in a fixed order and the numbers through FormatNumber, so ReadHillText gets the
// same floats back and two hills can be compared by their texts. The name is not part of it.
std::string HillText(const HillEntry& h) {
    const HillProfile& p = h.profile;
    const HillPlacement& place = h.placement;
    std::string t = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    t += "label " + h.label + "\n";
    t += "country " + h.country + "\n";
    t += "map " + FormatNumber(h.mapX) + " " + FormatNumber(h.mapY) + "\n";
    t += "k " + FormatNumber(h.kPoint) + "\n";
    t += "hs " + FormatNumber(h.hillSize) + "\n";
    t += "# in-run: index z y (0 back of the platform, 1 start, 11 take-off edge, 12 its repeat)\n";
    for (int i = 0; i < 13; ++i)
        t += "inrun " + std::to_string(i) + " " + FormatNumber(p.inrunZ[i]) + " " +
             FormatNumber(p.inrunY[i]) + "\n";
    t += "# landing hill: index z y half-width (0 the edge, 10 to 11 the flat outrun)\n";
    for (int i = 0; i < 12; ++i)
        t += "landing " + std::to_string(i) + " " + FormatNumber(p.landingZ[i]) + " " +
             FormatNumber(p.landingY[i]) + " " + FormatNumber(p.landingHalfWidth[i]) + "\n";
    t += "stands " + FormatNumber(place.standsOut[0]) + " " + FormatNumber(place.standsUp[0]) +
         " " + FormatNumber(place.standsOut[1]) + " " + FormatNumber(place.standsUp[1]) + " " +
         FormatNumber(place.standsFirst) + " " + FormatNumber(place.standsStep) + "\n";
    t += "ground " + FormatNumber(place.groundY) + "\n";
    t += "terrain " + FormatNumber(place.terrain[0]) + " " + FormatNumber(place.terrain[1]) + " " +
         FormatNumber(place.terrain[2]) + "\n";
    t += "sky " + FormatNumber(place.skyY) + "\n";
    t += "tower " + FormatNumber(place.towerHeight) + "\n";
    return t;
}

// Builds both lists anew, so pointers and references into installedHills from before the call are
// no longer valid. A folder that is missing or cannot be opened leaves just the built-in hill,
// with no problem noted.
void ReadInstalledHills(const char* folder) {
    installedHills.clear();
    hillProblems.clear();
    installedHills.push_back(BuiltInHill());
    // With an error_code the directory iterator reports failures here instead of throwing; an
    // error midway ends the search and keeps the files found so far.
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".hill") files.push_back(path);
        if (files.size() > 256) break;  // a folder of thousands is not a hill collection
    }
    // Directories list files in no promised order. Sorting makes the outcome repeatable: of two
    // files with the same label, the first by path is kept.
    std::sort(files.begin(), files.end());
    std::vector<HillEntry> added;
    for (const std::filesystem::path& path : files) {
        const std::string file = path.filename().string();
        const std::string name = path.stem().string();
        if (!NameIsSafe(name)) {
            hillProblems.push_back(file + ":0: the name may hold only a-z, 0-9 and '-'");
            continue;
        }
        std::string text;
        if (!ReadWholeFile(path.string(), text)) {
            hillProblems.push_back(file + ":0: the file cannot be read or is too large");
            continue;
        }
        HillEntry hill;
        hill.name = name;
        int line = 0;
        std::string reason;
        if (!ReadHillText(text, hill, line, reason)) {
            hillProblems.push_back(file + ":" + std::to_string(line) + ": " + reason);
            continue;
        }
        if (name == kBuiltInHillName) {
            // The built-in hill's records, replays and the classic World Cup rest on its
            // compiled values; an edited copy is a new hill and needs a name of its own.
            if (!SameProfile(hill.profile, hillCatalogue[0]) ||
                HillText(hill) != HillText(BuiltInHill()))
                hillProblems.push_back(file +
                                       ":0: differs from the built-in hill, which cannot be "
                                       "changed; save it under another name");
            // A file of the built-in name is never added, changed or not; an exact copy is passed
            // over without a note.
            continue;
        }
        const auto sameLabel = [&](const HillEntry& h) { return h.label == hill.label; };
        // FindInstalledHill searches by label and returns the first match, so a second hill with
        // the same label could not be reached. At this point installedHills holds only the
        // built-in hill; those accepted so far are in added.
        if (sameLabel(installedHills[0]) || std::any_of(added.begin(), added.end(), sameLabel)) {
            hillProblems.push_back(file + ":0: another hill already has the label " + hill.label);
            continue;
        }
        added.push_back(hill);
    }
    // By K point, then by name where K is equal.
    std::stable_sort(added.begin(), added.end(), [](const HillEntry& a, const HillEntry& b) {
        return a.kPoint != b.kPoint ? a.kPoint < b.kPoint : a.name < b.name;
    });
    // Added behind the built-in hill whatever their K, so a K 120 hill still follows it. Index 0
    // must stay the built-in one: ChooseHill and CurrentHillEntry fall back to it for an index out
    // of range.
    installedHills.insert(installedHills.end(), added.begin(), added.end());
}

// The label must match exactly, capitals included; null means no such hill. The pointer leads into
// installedHills and holds only until that list is next rebuilt.
const HillEntry* FindInstalledHill(const std::string& label) {
    // Before the folder is read (the replay verifier never reads it) the built-in hill is there.
    static const HillEntry builtIn = BuiltInHill();
    if (installedHills.empty()) return label == builtIn.label ? &builtIn : nullptr;
    for (const HillEntry& h : installedHills) {
        if (h.label == label) return &h;
    }
    return nullptr;
}
