// SPDX-License-Identifier: GPL-3.0-or-later
// The World Cup season: a competition on every installed hill, World Cup points by place,
// the standings added up, and the season kept on disk between jumps.
//
// A season competition runs in the World Cup's own jump scene (GameState 21), so the jumps,
// the opponents, the HUD, the records and the replays are the classic cup's. While it runs,
// the classic cup's progress (its competitor, whether it finished, the roster's results) is
// put aside and given back when the competition ends or is left.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/atomic_file.h"
#include "game/settings/player_file.h"

// Holds one season as a list of competitions and a cursor (current, nextCompetitor), and carries
// it between the season file, the shared roster and the standings. LoadSeason or StartNewSeason
// fills it; BeginSeasonCompetition copies the current competition's jumps into the roster and
// switches to the jump scene. While that scene runs, measured distances and finished jumps are
// noted back into the season, until FinishSeasonCompetition moves the cursor on or
// LeaveSeasonCompetition keeps it for resuming. Standings are worked out afresh from the stored
// jumps, so no cup points or totals are saved that could disagree with them.
SeasonState season;
// Tells whether season may be used: a failed LoadSeason clears this flag but leaves the old
// contents in season.
bool seasonExists = false;
// Stays empty when the season file cannot be opened, which tells a missing season from one that
// was refused.
std::string seasonProblem;
// The outcome of the latest SaveSeason, kept here because the callers in the season's flow ignore
// its return value.
bool seasonSaveFailed = false;
// True exactly while the roster's results are the season's and the classic cup's are put aside;
// the noting functions do nothing without it.
bool seasonCompetitionRunning = false;
int seasonShownCompetition = 0;

namespace {

// Indexed by place minus one: the winner's 100 stands at index 0.
constexpr int kCupPoints[kSeasonCupPlaces] = {100, 80, 60, 50, 45, 40, 36, 32, 29, 26,
                                              24,  22, 20, 18, 16, 15, 14, 13, 12, 11};
// Compared with the whole first line, so changing this text makes every season saved before
// unreadable.
constexpr const char* kHeader = "valtrand-season 1";
constexpr size_t kMaxSeasonBytes = 256 * 1024;
constexpr size_t kMaxLabelLength = 23;
constexpr long kMaxHalfMetres = 2000;  // a kilometre: beyond any hill's outrun
constexpr long kMaxPoints = 100000;

// The classic cup's progress while a season competition has the jump scene.
struct ClassicCupAside {
    float competitor = 0;
    bool finished = false;
    // Distance and points are the two roster fields a season competition overwrites; names and
    // flags need no copy.
    int32_t distance[kRosterSize] = {};
    int32_t points[kRosterSize] = {};
};
ClassicCupAside classicAside;

// Distances of the competition's jumps as they were measured (half metres on the hills
// from files), noted with the roster's result; -1 for none yet.
std::vector<float> notedMetres;

// Has to run before the season's results go into the roster, and once per competition: a second
// call before GiveClassicCupBack would store season results as the classic cup's.
void PutClassicCupAside() {
    classicAside.competitor = currentCompetitor;
    classicAside.finished = worldCupFinished;
    for (int c = 0; c < kRosterSize; ++c) {
        classicAside.distance[c] = roster[c].distance;
        classicAside.points[c] = roster[c].points;
    }
}

// Overwrites the roster's results, so every finished jump must have been taken into the season
// first.
void GiveClassicCupBack() {
    currentCompetitor = classicAside.competitor;
    worldCupFinished = classicAside.finished;
    for (int c = 0; c < kRosterSize; ++c) {
        roster[c].distance = classicAside.distance[c];
        roster[c].points = classicAside.points[c];
    }
}

// Needs a season that is not over: once it is, current equals the number of competitions and
// points past the last one.
SeasonCompetition& CurrentCompetition() {
    return season.competitions[static_cast<size_t>(season.current)];
}

// The result the roster holds for a competitor who has jumped, into the season.
void TakeJump(int competitor) {
    if (competitor < 0 || competitor >= season.competitors || competitor >= kRosterSize) return;
    SeasonJump& entry = CurrentCompetition().jumps[static_cast<size_t>(competitor)];
    const float noted =
        static_cast<size_t>(competitor) < notedMetres.size() ? notedMetres[competitor] : -1;
    // Without a noted measurement the roster's whole metres have to do.
    const float metres = noted >= 0 ? noted : static_cast<float>(roster[competitor].distance);
    entry.jumped = true;
    // Rounds down to half metres. The small addition keeps a float just under a step from losing
    // it: 120.4999 doubles to 240.9998 and still gives 241, while 120.7 gives 241.4 and also
    // becomes 241, shown as 120.5.
    entry.halfMetres = static_cast<int32_t>(std::floor(metres * 2 + 0.001f));
    entry.points = roster[competitor].points;
}

// The first installed hill with exactly this label, or -1, which BeginSeasonCompetition takes as a
// hill that is gone.
int InstalledIndexOf(const std::string& label) {
    for (size_t k = 0; k < installedHills.size(); ++k) {
        if (installedHills[k].label == label) return static_cast<int>(k);
    }
    return -1;
}

// --- The file's reader ------------------------------------------------------------------------

bool ParseWhole(const std::string& word, long low, long high, long& value) {
    if (word.empty() || word.size() > 12) return false;
    char* end = nullptr;
    // strtol sets errno on failure but does not clear it on success, so a leftover error would
    // refuse a good number.
    errno = 0;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    // strtol stops at the first character it cannot use; for "12x" the end falls short of the word
    // and the word is refused.
    if (errno != 0 || end != word.c_str() + word.size()) return false;
    if (parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// Spaces are allowed because the label is the whole rest of its line; lower-case letters and
// control characters are refused.
bool LabelAllowed(const std::string& label) {
    if (label.empty() || label.size() > kMaxLabelLength) return false;
    return std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '.';
    });
}

// A word of the file as a reason quotes it: short, since the word may be anything.
std::string Quoted(const std::string& word) {
    constexpr size_t kShown = 16;
    return "\"" + (word.size() > kShown ? word.substr(0, kShown) + "..." : word) + "\"";
}

// Splits at any run of white space, so doubled or trailing blanks do no harm. An empty rest gives
// no words, which ReadNumbers refuses by its count.
std::vector<std::string> Words(const std::string& rest) {
    std::istringstream in(rest);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The season is built up in here rather than in the caller's state, so a file refused halfway
// changes nothing. The two flags record which sections have been read and so enforce their order.
struct SeasonReading {
    SeasonState state;
    bool haveCompetitors = false, haveCurrent = false;
    int line = 0;
    std::string reason;

    // Returns false so that a check can store its reason and give up in a single return statement.
    bool Refuse(const std::string& why) {
        reason = why;
        return false;
    }
};

// Each range is an inclusive low and high for the number at the same position. On failure the
// values before the bad word may already be written, so callers drop them all.
bool ReadNumbers(SeasonReading& r, const std::string& rest, size_t count, const long (*ranges)[2],
                 long* values) {
    const std::vector<std::string> words = Words(rest);
    if (words.size() != count) return r.Refuse("expected " + std::to_string(count) + " numbers");
    for (size_t k = 0; k < count; ++k) {
        if (!ParseWhole(words[k], ranges[k][0], ranges[k][1], values[k]))
            return r.Refuse(Quoted(words[k]) + " is not a whole number in range");
    }
    return true;
}

// Takes the lines in a fixed order: competitors, hills, current, then skipped and jump lines. Each
// step is checked against the ones before it: the hills size their jumps by the competitors, and
// the cursor is bounded by the number of hills.
bool ReadSeasonLine(SeasonReading& r, const std::string& key, const std::string& rest) {
    SeasonState& s = r.state;
    const long competitions = static_cast<long>(s.competitions.size());
    if (key == "competitors") {
        if (r.haveCompetitors) return r.Refuse("competitors given twice");
        // The roster's size is the upper limit because competitor numbers of the season index the
        // roster as well.
        const long ranges[1][2] = {{1, kRosterSize}};
        long n = 0;
        if (!ReadNumbers(r, rest, 1, ranges, &n)) return false;
        s.competitors = static_cast<int>(n);
        r.haveCompetitors = true;
        return true;
    }
    if (key == "hill") {
        if (!r.haveCompetitors) return r.Refuse("a hill before the competitors");
        // A later hill would change the count that the current line was checked against.
        if (r.haveCurrent) return r.Refuse("a hill after the current competition");
        if (competitions >= kSeasonMaxCompetitions) return r.Refuse("too many competitions");
        if (!LabelAllowed(rest)) return r.Refuse("not a hill's label");
        SeasonCompetition competition;
        competition.hill = rest;
        // One slot per competitor, so a competitor number below competitors fits every
        // competition's jumps.
        competition.jumps.resize(static_cast<size_t>(s.competitors));
        s.competitions.push_back(competition);
        return true;
    }
    if (key == "current") {
        if (r.haveCurrent) return r.Refuse("current given twice");
        if (competitions == 0) return r.Refuse("a season without hills");
        // The first number may equal the count of competitions, which means the season is over:
        // with three hills 0 to 2 are competitions and 3 is the end.
        const long ranges[2][2] = {{0, competitions}, {0, s.competitors - 1}};
        long values[2] = {};
        if (!ReadNumbers(r, rest, 2, ranges, values)) return false;
        if (values[0] == competitions && values[1] != 0)
            return r.Refuse("a jump after the last competition");
        s.current = static_cast<int>(values[0]);
        s.nextCompetitor = static_cast<int>(values[1]);
        r.haveCurrent = true;
        return true;
    }
    // From here on the ranges depend on the cursor, so any other key has to wait for it, an
    // unknown one included.
    if (!r.haveCurrent) return r.Refuse(Quoted(key) + " before the current competition");
    if (key == "skipped") {
        const long ranges[1][2] = {{0, s.current - 1L}};
        long c = 0;
        // With current at 0 the range above would run from 0 to -1 and refuse every number with a
        // less helpful reason.
        if (s.current == 0) return r.Refuse("no competition is done yet");
        if (!ReadNumbers(r, rest, 1, ranges, &c)) return false;
        s.competitions[static_cast<size_t>(c)].skipped = true;
        return true;
    }
    if (key == "jump") {
        // In a finished season current is one past the last competition, so the smaller bound
        // applies: with three hills and current 3, jumps may name competitions 0 to 2.
        const long ranges[4][2] = {{0, std::min<long>(s.current, competitions - 1)},
                                   {0, s.competitors - 1},
                                   {-kMaxHalfMetres, kMaxHalfMetres},
                                   {-kMaxPoints, kMaxPoints}};
        long v[4] = {};
        if (!ReadNumbers(r, rest, 4, ranges, v)) return false;
        // In the current competition those before nextCompetitor have jumped: with nextCompetitor
        // 5, jumps of 0 to 4 are accepted. Taking a later one would give a result to someone whose
        // turn is still to come.
        if (v[0] == s.current && v[1] >= s.nextCompetitor)
            return r.Refuse("a jump of a competitor still to jump");
        SeasonJump& entry =
            s.competitions[static_cast<size_t>(v[0])].jumps[static_cast<size_t>(v[1])];
        if (entry.jumped) return r.Refuse("a jump given twice");
        entry = {true, static_cast<int32_t>(v[2]), static_cast<int32_t>(v[3])};
        return true;
    }
    return r.Refuse("unknown key " + Quoted(key));
}

// False means the file could not be opened. It is read in binary, so carriage returns arrive as
// they are and ReadSeasonText strips them.
bool ReadWholeSeasonFile(std::string& text) {
    FILE* file = OpenPlayerFile(kSeasonFile, "rb");
    if (!file) return false;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
        // Stops only once the text is over the limit, so ReadSeasonText sees the excess and
        // refuses the file instead of accepting a shortened season.
        if (text.size() > kMaxSeasonBytes) break;
    }
    std::fclose(file);
    return true;
}

}  // namespace

// Place 1 earns 100 and place 20 earns 11; place 0, which the standings give to those who did not
// jump, earns nothing.
int CupPointsForPlace(int place) {
    if (place < 1 || place > kSeasonCupPlaces) return 0;
    return kCupPoints[place - 1];
}

// A place is one more than the number of strictly better scores, so equal scores share a place and
// the next is left out: 90, 80, 80, 70 give 1, 2, 2, 4.
std::vector<int> PlacesByScore(const std::vector<int>& scores) {
    std::vector<int> places(scores.size());
    for (size_t k = 0; k < scores.size(); ++k) {
        int better = 0;
        for (int other : scores) better += other > scores[k];
        places[k] = better + 1;
    }
    return places;
}

// Also true for a state without any competitions.
bool SeasonOver(const SeasonState& state) {
    return state.current >= static_cast<int>(state.competitions.size());
}

// The result is indexed by competitor, with who leading back from the compact list of scores. If
// competitor 0 has 110 points, 1 has not jumped and 2 has 120, the scores 110 and 120 take places
// 2 and 1, and the cup points come out as 80, 0, 100. Those who tie each get the full points of
// the shared place.
std::vector<int> CompetitionCupPoints(const SeasonCompetition& competition) {
    // Only those who jumped are placed; the others earn nothing and push no one down.
    std::vector<int> scores, who;
    for (size_t c = 0; c < competition.jumps.size(); ++c) {
        if (!competition.jumps[c].jumped) continue;
        scores.push_back(competition.jumps[c].points);
        who.push_back(static_cast<int>(c));
    }
    std::vector<int> cupPoints(competition.jumps.size(), 0);
    const std::vector<int> places = PlacesByScore(scores);
    for (size_t k = 0; k < who.size(); ++k)
        cupPoints[static_cast<size_t>(who[k])] = CupPointsForPlace(places[k]);
    return cupPoints;
}

// Adds up the competitions before upTo, which itself is not counted; a value beyond the season's
// length is cut to it.
std::vector<int> SeasonTotals(const SeasonState& state, int upTo) {
    std::vector<int> totals(static_cast<size_t>(state.competitors), 0);
    const int last = std::min(upTo, static_cast<int>(state.competitions.size()));
    for (int k = 0; k < last; ++k) {
        const std::vector<int> cup =
            CompetitionCupPoints(state.competitions[static_cast<size_t>(k)]);
        for (size_t c = 0; c < totals.size() && c < cup.size(); ++c) totals[c] += cup[c];
    }
    return totals;
}

namespace {

void SortRows(std::vector<SeasonRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const SeasonRow& a, const SeasonRow& b) {
        // Place 0 means no jump and would sort ahead of the winner, so those rows are sent to the
        // end. The stable sort keeps roster order among equal places.
        if ((a.place == 0) != (b.place == 0)) return b.place == 0;
        return a.place < b.place;
    });
}

}  // namespace

// The total in each row is the standing right after this competition, even when later ones have
// been jumped since. An index outside the season gives no rows.
std::vector<SeasonRow> CompetitionStandings(const SeasonState& state, int competition) {
    std::vector<SeasonRow> rows;
    if (competition < 0 || competition >= static_cast<int>(state.competitions.size())) return rows;
    const SeasonCompetition& held = state.competitions[static_cast<size_t>(competition)];
    const std::vector<int> cup = CompetitionCupPoints(held);
    const std::vector<int> totals = SeasonTotals(state, competition + 1);
    std::vector<int> scores;
    for (const SeasonJump& entry : held.jumps) {
        if (entry.jumped) scores.push_back(entry.points);
    }
    const std::vector<int> places = PlacesByScore(scores);
    size_t placed = 0;
    for (size_t c = 0; c < held.jumps.size(); ++c) {
        SeasonRow row;
        row.competitor = static_cast<int>(c);
        row.jump = held.jumps[c];
        // The places list covers jumpers alone, so its index moves on only when a jumper takes
        // one.
        row.place = row.jump.jumped ? places[placed++] : 0;
        row.cupPoints = cup[c];
        row.total = c < totals.size() ? totals[c] : 0;
        rows.push_back(row);
    }
    SortRows(rows);
    return rows;
}

// Everyone is placed here, those without points too: before any competition all totals are 0 and
// all share first place.
std::vector<SeasonRow> OverallStandings(const SeasonState& state, int upTo) {
    const std::vector<int> totals = SeasonTotals(state, upTo);
    const std::vector<int> places = PlacesByScore(totals);
    std::vector<SeasonRow> rows;
    for (size_t c = 0; c < totals.size(); ++c) {
        SeasonRow row;
        row.competitor = static_cast<int>(c);
        row.place = places[c];
        row.total = totals[c];
        rows.push_back(row);
    }
    SortRows(rows);
    return rows;
}

std::string HalfMetresText(int32_t halfMetres) {
    const int32_t whole = halfMetres / 2;
    // Tested against zero because the remainder of a negative odd number is -1, not 1.
    const bool half = halfMetres % 2 != 0;
    // Division drops the sign when the whole part is 0, so -1 needs its minus put back to read
    // "-0.5"; -3 gives -1 and reads "-1.5" without help.
    std::string text = (halfMetres < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    return half ? text + ".5" : text;
}

// Writes the lines in the order ReadSeasonLine insists on, with the cursor ahead of the skipped
// and jump lines. A change to the format has to be made in both.
std::string SeasonText(const SeasonState& state) {
    std::string text = std::string(kHeader) + "\n";
    text += "competitors " + std::to_string(state.competitors) + "\n";
    for (const SeasonCompetition& competition : state.competitions)
        text += "hill " + competition.hill + "\n";
    text += "current " + std::to_string(state.current) + " " +
            std::to_string(state.nextCompetitor) + "\n";
    for (size_t k = 0; k < state.competitions.size(); ++k) {
        const SeasonCompetition& competition = state.competitions[k];
        if (competition.skipped) text += "skipped " + std::to_string(k) + "\n";
        for (size_t c = 0; c < competition.jumps.size(); ++c) {
            const SeasonJump& entry = competition.jumps[c];
            if (!entry.jumped) continue;
            text += "jump " + std::to_string(k) + " " + std::to_string(c) + " " +
                    std::to_string(entry.halfMetres) + " " + std::to_string(entry.points) + "\n";
        }
    }
    return text;
}

// Writes state only on success. On failure line is the offending line counted from 1 for the
// header, or 0 when the reason concerns the file as a whole.
bool ReadSeasonText(const std::string& text, SeasonState& state, int& line, std::string& reason) {
    SeasonReading r;
    line = 0;
    if (text.size() > kMaxSeasonBytes) {
        reason = "the file is too large to be a season";
        return false;
    }
    std::istringstream in(text);
    std::string row;
    bool headerSeen = false;
    while (std::getline(in, row)) {
        ++r.line;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (!headerSeen) {
            if (row != kHeader) {
                line = r.line;
                reason = "not a season file of this game (\"" + std::string(kHeader) + "\")";
                return false;
            }
            headerSeen = true;
            continue;
        }
        if (row.empty()) continue;
        const size_t space = row.find(' ');
        const std::string key = row.substr(0, space);
        // Everything after the first space stays together, so a hill's label may contain spaces of
        // its own.
        const std::string rest = space == std::string::npos ? "" : row.substr(space + 1);
        if (!ReadSeasonLine(r, key, rest)) {
            line = r.line;
            reason = r.reason;
            return false;
        }
    }
    if (!headerSeen) {
        reason = "the file is empty";
        return false;
    }
    // Catches a file cut off among its hills, which would otherwise pass as a season standing at
    // its start.
    if (!r.haveCurrent) {
        reason = "the file ends before the current competition";
        return false;
    }
    state = r.state;
    return true;
}

// Reads into a local state first, so a refused file does not disturb the season in memory.
bool LoadSeason() {
    seasonProblem.clear();
    std::string text;
    if (!ReadWholeSeasonFile(text)) {
        seasonExists = false;
        return false;
    }
    SeasonState read;
    int line = 0;
    std::string reason;
    if (!ReadSeasonText(text, read, line, reason)) {
        seasonExists = false;
        seasonProblem = std::string(kSeasonFile) + ":" + std::to_string(line) + ": " + reason;
        return false;
    }
    season = read;
    seasonExists = true;
    return true;
}

bool SaveSeason() {
    std::error_code ignored;
    // An error here is left to the write below, which is what sets seasonSaveFailed.
    std::filesystem::create_directories(std::filesystem::path(kSeasonFile).parent_path(), ignored);
    const std::string text = SeasonText(season);
    seasonSaveFailed = !WriteFileAtomically(kSeasonFile, text.data(), text.size());
    return !seasonSaveFailed;
}

// Replaces the season in memory and on disk. If the save fails the new season still exists and can
// be played.
void StartNewSeason() {
    // Brings competitorCount up to date, which fixes the size of every competition for the whole
    // season; the clamp keeps at least one competitor even for a count of 0.
    ReadRosterForWorldCup();
    season = SeasonState{};
    season.competitors = std::clamp<int>(competitorCount, 1, kRosterSize);
    for (const HillEntry& hill : installedHills) {
        if (static_cast<int>(season.competitions.size()) >= kSeasonMaxCompetitions) break;
        SeasonCompetition competition;
        // The label is kept rather than the position in the list, so the season still finds its
        // hills when the installed ones change order.
        competition.hill = hill.label;
        competition.jumps.resize(static_cast<size_t>(season.competitors));
        season.competitions.push_back(competition);
    }
    // Without the hills folder the built-in hill still makes a season of one.
    if (season.competitions.empty()) {
        SeasonCompetition competition;
        competition.hill = BuiltInHill().label;
        competition.jumps.resize(static_cast<size_t>(season.competitors));
        season.competitions.push_back(competition);
    }
    seasonExists = true;
    seasonProblem.clear();
    seasonShownCompetition = 0;
    SaveSeason();
}

// Starts the current competition or resumes it at nextCompetitor. False means there is nothing to
// run, and then the classic cup, the roster and GameState are untouched, though hills passed over
// on the way stay marked and saved.
bool BeginSeasonCompetition() {
    if (!seasonExists) return false;
    // A hill that is gone since the season began is passed over with no points given.
    while (!SeasonOver(season) && InstalledIndexOf(CurrentCompetition().hill) < 0 &&
           !(installedHills.empty() && CurrentCompetition().hill == BuiltInHill().label)) {
        CurrentCompetition().skipped = true;
        season.current += 1;
        season.nextCompetitor = 0;
        SaveSeason();
    }
    if (SeasonOver(season)) return false;
    // Comes after the last return of false, since from here on something must give the classic cup
    // back.
    PutClassicCupAside();
    const SeasonCompetition& competition = CurrentCompetition();
    notedMetres.assign(static_cast<size_t>(season.competitors), -1);
    for (int c = 0; c < kRosterSize; ++c) {
        const bool known = c < season.competitors && competition.jumps[c].jumped;
        // The roster counts whole metres: 241 half metres become 120 here, while notedMetres keeps
        // 120.5.
        roster[c].distance = known ? competition.jumps[c].halfMetres / 2 : 0;
        roster[c].points = known ? competition.jumps[c].points : 0;
        if (known) notedMetres[c] = competition.jumps[c].halfMetres / 2.0f;
    }
    currentCompetitor = static_cast<float>(season.nextCompetitor);
    worldCupFinished = false;
    seasonCompetitionRunning = true;
    // The built-in hill of a season without installed hills has no index, so its -1 becomes 0.
    ChooseHill(std::max(0, InstalledIndexOf(competition.hill)));
    GameState = WorldCupJump;
    return true;
}

// The distance waits here until NoteSeasonProgress sees the competitor passed; only then does
// TakeJump put it into the season.
void NoteSeasonJumpDistance(int competitor, float metres) {
    if (!seasonCompetitionRunning || competitor < 0) return;
    if (static_cast<size_t>(competitor) < notedMetres.size()) notedMetres[competitor] = metres;
}

void NoteSeasonProgress() {
    if (!seasonCompetitionRunning) return;
    // Cut to the number of competitors, so a counter that has run past the last one cannot take
    // jumps that do not exist.
    const int reached = std::min(static_cast<int>(currentCompetitor), season.competitors);
    // Repeated calls without progress end here, so nothing is taken twice or saved needlessly.
    if (reached <= season.nextCompetitor) return;
    // Takes every competitor passed since the last call: with nextCompetitor at 4 and
    // currentCompetitor at 6, jumps 4 and 5.
    for (int c = season.nextCompetitor; c < reached; ++c) TakeJump(c);
    season.nextCompetitor = reached;
    // The last jump ends the competition, which FinishSeasonCompetition saves.
    if (reached < season.competitors && !worldCupFinished) SaveSeason();
}

// Returns the state to show next. The order matters: the last jumps are taken while the roster,
// the cursor and the running flag still belong to this competition, and the shown index is noted
// before the cursor moves on.
int FinishSeasonCompetition() {
    NoteSeasonProgress();
    seasonShownCompetition = season.current;
    season.current += 1;
    season.nextCompetitor = 0;
    seasonCompetitionRunning = false;
    GiveClassicCupBack();
    SaveSeason();
    return SeasonResults;
}

// Leaves current where it is, so the next BeginSeasonCompetition carries on with the first
// competitor whose jump was not taken. Without a running competition it must do nothing, or an old
// copy would overwrite the classic cup.
void LeaveSeasonCompetition() {
    if (!seasonCompetitionRunning) return;
    // Has to come before the flag is cleared, since it returns at once without it.
    NoteSeasonProgress();
    seasonCompetitionRunning = false;
    GiveClassicCupBack();
    SaveSeason();
}
