// SPDX-License-Identifier: GPL-3.0-or-later
// The leaderboard page at /: per hill, mode and speed the best jump of each player, with a
// small picture of the flight over the hill profile. Plain HTML and inline SVG, no script;
// every text that came from a player is escaped.
#include <algorithm>
#include <cstdio>

#include "server/server.h"

namespace {

// Builds the leaderboard's HTML as one string in memory. LeaderboardPage chooses the boards, reads
// each from the storage and appends what BoardSection makes of it: a table with one row per jump.
// For each row FlightPicture cuts the hill outline to the shown part, fits a Frame around it and
// maps both hill and flight through Point into one SVG. A storage failure gives up the whole page,
// so a caller gets a complete page or an empty string with error filled in.
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 56;

std::string Fixed(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Short(float value) {
    char text[32];
    // %g drops trailing zeros, so 18.5 stays "18.5" and 18.0 becomes "18".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string SpeedText(int tenths) {
    // Relies on tenths being 10 or a single digit: 5 gives "0.5".
    return tenths == 10 ? "1" : "0." + std::to_string(tenths);
}

std::string ModeText(const std::string& mode) {
    // Any mode but "worldcup" reads as training. The stored text itself never reaches the page, so
    // it needs no escaping.
    return mode == "worldcup" ? "World Cup" : "training";
}

struct Frame {
    float left, right, top, bottom;  // hill metres: z from left to right, y from top to bottom
};

Frame FrameOf(const std::vector<std::pair<float, float>>& outline) {
    // These starting values are the smallest frame: the loop can only widen it. Even an empty
    // outline gives 15 m across and, with the 3 m added on top, 13 m down, so Point never divides
    // by zero.
    Frame frame{-5, 10, 0, -10};
    for (const auto& [z, y] : outline) {
        frame.right = std::max(frame.right, z);
        frame.top = std::max(frame.top, y);
        frame.bottom = std::min(frame.bottom, y);
    }
    frame.top += 3;
    return frame;
}

std::string Point(const Frame& frame, float z, float y) {
    // With left -5 and right 170, z = 0 gives 5 / 175 * 160, written as "4.6".
    const float x = (z - frame.left) / (frame.right - frame.left) * kPictureWidth;
    // Measured down from the top because SVG's y grows downwards: with top 3 and bottom -10, y = 0
    // gives 3 / 13 * 56, written as "12.9".
    const float down = (frame.top - y) / (frame.top - frame.bottom) * kPictureHeight;
    return Fixed(x, 1) + "," + Fixed(down, 1) + " ";
}

// The landing hill from a little before the edge, and the flight above it.
std::string FlightPicture(const StoredJump& jump,
                          const std::vector<std::pair<float, float>>& outline) {
    // The landing hill to the end of its slope; the flat outrun beyond adds nothing.
    constexpr float kShownFrom = -5, kShownTo = 170;
    std::vector<std::pair<float, float>> shown;
    for (const auto& point : outline) {
        // The limit equals the left edge in FrameOf, so the outline cannot start left of the
        // picture. Change the two together.
        if (point.first >= kShownFrom) shown.push_back(point);
    }
    if (!shown.empty() && shown.back().first > kShownTo) {
        const auto [z0, y0] = shown[shown.size() - 2];
        const auto [z1, y1] = shown.back();
        // Moves the last point back along its line to the one before. From (150, -80) to (250,
        // -90), the new end at 170 is -80 - 10 * 20 / 100 = -82.
        shown.back() = {kShownTo, y0 + (y1 - y0) * (kShownTo - z0) / (z1 - z0)};
    }
    // The frame is fitted to the hill alone, so all rows of a board share one scale and their
    // flights can be compared by eye.
    const Frame frame = FrameOf(shown);
    std::string hill, flight;
    for (const auto& [z, y] : shown) hill += Point(frame, z, y);
    for (const FlightSample& sample : jump.path) flight += Point(frame, sample.z, sample.y);
    return "<svg class=\"flight\" viewBox=\"0 0 " + std::to_string(kPictureWidth) + " " +
           std::to_string(kPictureHeight) + "\" width=\"" + std::to_string(kPictureWidth) +
           "\" height=\"" + std::to_string(kPictureHeight) +
           "\" role=\"img\" aria-label=\"flight of " + EscapeHtml(jump.name) + ", " +
           std::to_string(jump.distance) + " m\"><polyline class=\"hill\" points=\"" + hill +
           "\"/><polyline class=\"path\" points=\"" + flight + "\"/></svg>";
}

std::string MarksText(const float* marks) {
    std::string text;
    // A pointer carries no length, so the caller must pass at least five marks.
    for (int i = 0; i < 5; ++i) text += (i ? " " : "") + Short(marks[i]);
    return text;
}

std::string BoardSection(const BoardKey& key, const std::vector<StoredJump>& board) {
    // Fetched once and shared by all rows. For a hill the game does not know it is empty: the hill
    // line then has no points, but the flight is still drawn.
    const std::vector<std::pair<float, float>> outline = HillOutline(key.hill);
    std::string html = "<section class=\"board\"><h2>" + EscapeHtml(key.hill) + " &middot; " +
                       ModeText(key.mode) + " &middot; speed " + SpeedText(key.speedTenths) +
                       "</h2><div class=\"scroll\"><table><thead><tr><th>#</th><th>name</th>"
                       "<th>distance</th><th>points</th><th class=\"marks\">marks</th>"
                       "<th class=\"date\">date</th><th>flight</th></tr></thead><tbody>";
    const size_t shown = std::min(board.size(), static_cast<size_t>(kBoardSize));
    for (size_t i = 0; i < shown; ++i) {
        const StoredJump& jump = board[i];
        // The place is just the position in board, so the rows must arrive best first, as
        // ReadBoard gives them.
        html += "<tr><td>" + std::to_string(i + 1) + "</td><td class=\"name\">" +
                EscapeHtml(jump.name) + "</td><td>" + std::to_string(jump.distance) +
                " m</td><td>" + Short(jump.points) + "</td><td class=\"marks\">" +
                MarksText(jump.marks) + "</td><td class=\"date\">" + EscapeHtml(jump.date) +
                "</td><td><a href=\"/api/v1/jumps/" + std::to_string(jump.id) +
                "/replay\" title=\"download the replay\">" + FlightPicture(jump, outline) +
                "</a></td></tr>";
    }
    // The 7 is the number of column headings above and must follow them if a column is added.
    if (shown == 0) html += "<tr><td colspan=\"7\">no jumps yet</td></tr>";
    return html + "</tbody></table></div></section>";
}

// The class names here must match those BoardSection and FlightPicture write. Below 600px the
// marks and date columns are hidden, which needs the class on both th and td. The body opened here
// is closed by LeaderboardPage.
constexpr const char* kHead =
    "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
    "<title>Valtrand leaderboard</title><style>"
    "body{font-family:sans-serif;margin:0;padding:12px;background:#eef3f8;color:#123}"
    "h1{font-size:1.5em;margin:0 0 8px}h2{font-size:1.1em;margin:16px 0 6px}"
    ".scroll{overflow-x:auto}table{border-collapse:collapse;background:#fff;width:100%}"
    "th,td{padding:4px 8px;border-bottom:1px solid #ccd;text-align:left;white-space:nowrap}"
    "td.name{font-weight:bold;white-space:normal;word-break:break-word}"
    "svg.flight{display:block;background:#f8fbff}"
    "polyline.hill{fill:none;stroke:#889;stroke-width:1.5}"
    "polyline.path{fill:none;stroke:#c22;stroke-width:2.5}"
    "@media (max-width:600px){th.marks,td.marks,th.date,td.date{display:none}"
    "th,td{padding:4px}svg.flight{width:110px;height:40px}}"
    "</style></head><body><h1>Valtrand leaderboard</h1>";

}  // namespace

std::string EscapeHtml(const std::string& text) {
    std::string escaped;
    // One pass over the input, so an added '&' is not escaped again: "<" gives "&lt;", not
    // "&amp;lt;". The bytes of longer UTF-8 characters match no case and are copied unchanged.
    // Both quote marks are covered because FlightPicture puts a name inside an attribute.
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string LeaderboardPage(StorageBackEnd& storage, const BoardKey* only, std::string& error) {
    std::vector<BoardKey> boards;
    if (only != nullptr) {
        // A board asked for by key is not looked up in the list, so one without jumps still gets
        // its section, with the "no jumps yet" row.
        boards.push_back(*only);
    } else if (!ListBoards(storage, boards, error)) {
        return "";
    }
    std::string html = kHead;
    if (boards.empty()) html += "<p>No jumps yet: join from the game's online screen.</p>";
    for (const BoardKey& key : boards) {
        std::vector<StoredJump> board;
        // Sections already built are dropped on a failure, so half a leaderboard is not returned
        // as if it were whole.
        if (!ReadBoard(storage, key, board, error)) return "";
        html += BoardSection(key, board);
    }
    return html + "</body></html>";
}
