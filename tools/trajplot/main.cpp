// SPDX-License-Identifier: GPL-3.0-or-later
// trajplot: draws the trajectories of a snapshot CSV (posY over posZ) over the built-in
// hill's profile, with the take-off and landing points marked.
//
//   trajplot FILE.csv OUT.png [--scale PIXELS_PER_METRE] [--title TEXT]
//
// Columns are found by their header names: posZ and posY are needed; groundY, inFlight,
// runStarted, takeoffZ, takeoffY, distance and jumpPoints are used when present. A row
// where runStarted drops to 0 (or posZ jumps back) starts the next jump of the file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/jump/jump.h"
#include "tools/trajplot/plot.h"

namespace {

// Reads a CSV of numbers into a Table, cuts its rows into Jump records and draws them as a
// labelled picture over the hill's side profile. Control runs once through main: ReadTable checks
// the shape of the file, SplitJumps turns rows into paths with take-off, landing and scores, and
// the Draw functions paint one Canvas from back to front. View holds the mapping from metres to
// pixels, so its scale has to be settled before the canvas is sized or anything is drawn. The
// profile comes from hillCatalogue[0], whatever the CSV holds.
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kSnow{222, 232, 242};
constexpr Colour kGridMinor{236, 236, 236};
constexpr Colour kGridMajor{200, 200, 200};
constexpr Colour kAxis{90, 90, 90};
constexpr Colour kProfile{40, 40, 60};
constexpr Colour kInrun{235, 140, 20};
constexpr Colour kFlight{210, 30, 30};
constexpr Colour kOnGround{120, 40, 140};
constexpr Colour kTakeoff{20, 150, 40};
constexpr Colour kLanding{20, 70, 220};
constexpr Colour kText{20, 20, 20};

// The part of the world that is shown, in metres. View pins kMinZ to the left edge and kMaxY to
// the top, so at the default scale of 4 the plot is 340 * 4 = 1360 pixels wide and 150 * 4 = 600
// high.
constexpr float kMinZ = -75, kMaxZ = 265, kMinY = -70, kMaxY = 80;

// ReadTable gives each row as many values as there are names, so an index from Column other than
// -1 is valid in every row.
struct Table {
    std::vector<std::string> names;
    std::vector<std::vector<double>> rows;
    int Column(const std::string& name) const {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
};

// Plain splitting without quoting. An empty field in the middle is kept but one after a final
// comma is not: "a,,b" gives three fields, "a,b," gives two.
std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    return fields;
}

// On failure error says what went wrong, with the line number for a bad row, and table may still
// hold the rows read before it.
bool ReadTable(const std::string& path, Table& table, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    if (!std::getline(in, line)) {
        error = path + " is empty";
        return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    table.names = SplitCsvLine(line);
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> fields = SplitCsvLine(line);
        if (fields.size() != table.names.size()) {
            error = path + " line " + std::to_string(number) + ": wrong number of fields";
            return false;
        }
        std::vector<double> row;
        for (const std::string& field : fields) {
            char* end = nullptr;
            row.push_back(std::strtod(field.c_str(), &end));
            // strtod leaves end at the start when it finds no number, which also catches an empty
            // field.
            if (end == field.c_str()) {
                error = path + " line " + std::to_string(number) + ": not a number: " + field;
                return false;
            }
        }
        table.rows.push_back(row);
    }
    return true;
}

// Takes one or two values: when format has a single conversion, snprintf ignores the spare b. Text
// beyond 63 characters is cut off.
std::string Format(const char* format, double a, double b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

struct Point {
    float z, y;
};

// path and phase grow together, one entry per kept row. distance stays -1 when the CSV lacks that
// column, and hasPoints tells a missing column from a score of 0.
struct Jump {
    std::vector<Point> path;
    std::vector<int> phase;  // 0 in-run, 1 flight, 2 on the ground past the edge
    bool tookOff = false;
    Point takeoff{};
    bool landed = false;
    Point landing{};
    double distance = -1, points = 0;
    bool hasPoints = false;
    std::string marks;  // the five judges' marks of the last row, when the CSV has them
};

// Walks the rows once, always adding to the last jump in the list. posZ and posY must exist, as
// they are indexed without a test; the other columns are checked for -1 and have a fallback or are
// left out.
std::vector<Jump> SplitJumps(const Table& table) {
    const int z = table.Column("posZ"), y = table.Column("posY");
    const int ground = table.Column("groundY"), inFlight = table.Column("inFlight");
    const int runStarted = table.Column("runStarted");
    const int takeoffZ = table.Column("takeoffZ"), takeoffY = table.Column("takeoffY");
    const int distance = table.Column("distance"), points = table.Column("jumpPoints");
    int markColumns[5];
    bool haveMarks = true;
    for (int i = 0; i < 5; ++i) {
        markColumns[i] = table.Column("judgeMark" + std::to_string(i + 1));
        haveMarks = haveMarks && markColumns[i] >= 0;
    }
    std::vector<Jump> jumps(1);
    Point previous{};
    bool havePrevious = false, wasRunning = false;
    for (const std::vector<double>& row : table.rows) {
        const Point p{static_cast<float>(row[z]), static_cast<float>(row[y])};
        const bool running = runStarted < 0 || row[runStarted] != 0;
        // The 20 m margin separates a restart from small backward steps: 120 to -60 starts a new
        // jump, 120 to 105 does not. Without a runStarted column this is the only thing that
        // divides jumps.
        const bool jumpedBack = havePrevious && p.z < previous.z - 20;
        if ((wasRunning && !running) || jumpedBack) {
            // A stop followed by the reset to the start meets both conditions on different rows.
            // The second finds the new jump still empty and adds nothing.
            if (!jumps.back().path.empty()) jumps.emplace_back();
        }
        wasRunning = running;
        havePrevious = true;
        previous = p;
        if (!running) continue;
        // Taken after the possible emplace_back, which may move the jumps in memory, and used for
        // this row only.
        Jump& run = jumps.back();
        // Without an inFlight column, being past the edge at z = 0 counts as flying.
        const bool flying = inFlight >= 0 ? row[inFlight] != 0 : p.z > 0;
        if (flying && !run.tookOff) {
            run.tookOff = true;
            // The recorded take-off point is preferred. Otherwise the last point before flight is
            // used, or this one if the jump has no earlier row.
            run.takeoff = takeoffZ >= 0 && takeoffY >= 0 ? Point{static_cast<float>(row[takeoffZ]),
                                                                 static_cast<float>(row[takeoffY])}
                                                         : (run.path.empty() ? p : run.path.back());
        }
        // The 1e-4 allows for rounding between the two heights. Without groundY no landing is
        // found, so the path never reaches phase 2 and no marks are collected.
        const bool onGround = ground >= 0 && p.z > 0 && p.y <= row[ground] + 1e-4;
        if (onGround && !run.landed) {
            run.landed = true;
            run.landing = p;
        }
        run.path.push_back(p);
        // landed is never reset within a jump, so a later bounce off the ground stays phase 2.
        run.phase.push_back(run.landed ? 2 : (p.z > 0 || flying ? 1 : 0));
        // Distance, points and marks are overwritten row by row, so the values of the last
        // suitable row remain.
        if (distance >= 0) run.distance = row[distance];
        if (points >= 0) {
            run.points = row[points];
            run.hasPoints = true;
        }
        if (haveMarks && run.landed) {
            run.marks.clear();
            for (int column : markColumns) run.marks += " " + Format("%.0f", row[column]);
        }
    }
    // Drops the empty jump left by a trailing stop. A file with no running rows gives an empty
    // list, and only the hill is drawn.
    if (jumps.back().path.empty()) jumps.pop_back();
    return jumps;
}

// left and top are margins in pixels, unaffected by scale. Pixel rows grow downwards, so Y is
// flipped: at scale 4, z = 0 lands on x = 70 + 75 * 4 = 370 and y = 0 on 60 + 80 * 4 = 380.
struct View {
    int left = 70, top = 60, scale = 4;
    float X(float z) const { return left + (z - kMinZ) * scale; }
    float Y(float y) const { return top + (kMaxY - y) * scale; }
    int Right() const { return static_cast<int>(X(kMaxZ)); }
    int Bottom() const { return static_cast<int>(Y(kMinY)); }
};

// Height of the profile at z: the in-run before the edge, the landing hill after it.
bool ProfileHeight(float z, float& y) {
    const HillProfile& hill = hillCatalogue[0];
    for (int i = 0; i < 11; ++i) {
        // The upper end is excluded, so two in-run points with the same z never match and f cannot
        // divide by zero. The in-run is searched first and wins where both tables cover z.
        if (z >= hill.inrunZ[i] && z < hill.inrunZ[i + 1]) {
            const float f = (z - hill.inrunZ[i]) / (hill.inrunZ[i + 1] - hill.inrunZ[i]);
            y = hill.inrunY[i] + f * (hill.inrunY[i + 1] - hill.inrunY[i]);
            return true;
        }
    }
    for (int i = 0; i < 11; ++i) {
        if (z >= hill.landingZ[i] && z <= hill.landingZ[i + 1]) {
            const float f = (z - hill.landingZ[i]) / (hill.landingZ[i + 1] - hill.landingZ[i]);
            y = hill.landingY[i] + f * (hill.landingY[i + 1] - hill.landingY[i]);
            return true;
        }
    }
    // y is left untouched here; DrawSnow skips such a column.
    return false;
}

// Draws the grid lines only; the axes come from DrawAxisLabels. Multiples of 50, zero and
// negatives included, get the darker colour.
void DrawGridAndAxes(Canvas& canvas, const View& view) {
    for (int z = -70; z <= 260; z += 10) {
        const Colour colour = z % 50 == 0 ? kGridMajor : kGridMinor;
        DrawLine(canvas, view.X(z), view.Y(kMaxY), view.X(z), view.Y(kMinY), 1, colour);
    }
    for (int y = -70; y <= 80; y += 10) {
        const Colour colour = y % 50 == 0 ? kGridMajor : kGridMinor;
        DrawLine(canvas, view.X(kMinZ), view.Y(y), view.X(kMaxZ), view.Y(y), 1, colour);
    }
}

void DrawSnow(Canvas& canvas, const View& view) {
    for (int x = static_cast<int>(view.X(kMinZ)); x <= view.Right(); ++x) {
        // The inverse of View::X, taken at the middle of the pixel column: at scale 4, x = 70
        // gives -75 + 0.5 / 4 = -74.875.
        const float z = kMinZ + (x + 0.5f - view.left) / view.scale;
        float y = 0;
        if (!ProfileHeight(z, y)) continue;
        FillRect(canvas, x, static_cast<int>(view.Y(y)), x, view.Bottom(), kSnow);
    }
}

void DrawAxisLabels(Canvas& canvas, const View& view) {
    DrawLine(canvas, view.X(kMinZ), view.Y(kMinY), view.X(kMaxZ), view.Y(kMinY), 2, kAxis);
    DrawLine(canvas, view.X(kMinZ), view.Y(kMinY), view.X(kMinZ), view.Y(kMaxY), 2, kAxis);
    for (int z = -50; z <= 250; z += 50) {
        const std::string label = std::to_string(z);
        const float x = view.X(z);
        DrawLine(canvas, x, view.Y(kMinY), x, view.Y(kMinY) + 6, 2, kAxis);
        // Centres the label under its tick: "-50" is 3 * 6 * 2 = 36 pixels wide, so it starts 18
        // to the left.
        DrawText(canvas, static_cast<int>(x) - TextWidth(label, 2) / 2, view.Bottom() + 10, label,
                 2, kText);
    }
    for (int y = -50; y <= 50; y += 50) {
        const std::string label = std::to_string(y);
        const float py = view.Y(y);
        DrawLine(canvas, view.X(kMinZ) - 6, py, view.X(kMinZ), py, 2, kAxis);
        // Right-aligned against the axis; 7 is half the 14 pixel height of text at scale 2.
        DrawText(canvas, view.left - 10 - TextWidth(label, 2), static_cast<int>(py) - 7, label, 2,
                 kText);
    }
    DrawText(canvas, view.Right() - TextWidth("Z (M)", 2), view.Bottom() + 30, "Z (M)", 2, kText);
    DrawText(canvas, view.left + 8, view.top + 8, "Y (M)", 2, kText);
}

void DrawProfile(Canvas& canvas, const View& view) {
    const HillProfile& hill = hillCatalogue[0];
    // Eleven segments join twelve points per table, so i + 1 stays within index 11. ProfileHeight
    // interpolates between the same points, which keeps this line on the edge of the snow.
    for (int i = 0; i < 11; ++i) {
        DrawLine(canvas, view.X(hill.inrunZ[i]), view.Y(hill.inrunY[i]), view.X(hill.inrunZ[i + 1]),
                 view.Y(hill.inrunY[i + 1]), 3, kProfile);
        DrawLine(canvas, view.X(hill.landingZ[i]), view.Y(hill.landingY[i]),
                 view.X(hill.landingZ[i + 1]), view.Y(hill.landingY[i + 1]), 3, kProfile);
    }
}

void DrawJumpPath(Canvas& canvas, const View& view, const Jump& run) {
    const Colour colours[3] = {kInrun, kFlight, kOnGround};
    for (size_t i = 1; i < run.path.size(); ++i) {
        const Point a = run.path[i - 1], b = run.path[i];
        // A segment takes the phase of its end point, so the step that leaves the in-run is
        // already in the flight colour.
        DrawLine(canvas, view.X(a.z), view.Y(a.y), view.X(b.z), view.Y(b.y), 2,
                 colours[run.phase[i]]);
    }
    if (run.tookOff) {
        DrawCircle(canvas, view.X(run.takeoff.z), view.Y(run.takeoff.y), 7, 2.5f, kTakeoff);
    }
    if (run.landed) {
        DrawCircle(canvas, view.X(run.landing.z), view.Y(run.landing.y), 7, 2.5f, kLanding);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: trajplot FILE.csv OUT.png [--scale N] [--title TEXT]\n");
        return 2;
    }
    const std::string csvPath = argv[1], pngPath = argv[2];
    View view;
    std::string title = "TRAJECTORY OVER AUSTRIA K 190";
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--scale") {
            // atoi gives 0 for text that is not a number. The floor of 1 matters because DrawSnow
            // divides by scale.
            view.scale = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--title") {
            title = argv[i + 1];
        } else {
            std::fprintf(stderr, "trajplot: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    Table table;
    std::string error;
    if (!ReadTable(csvPath, table, error)) {
        std::fprintf(stderr, "trajplot: %s\n", error.c_str());
        return 1;
    }
    // SplitJumps relies on this check, since a -1 index would read outside the row.
    if (table.Column("posZ") < 0 || table.Column("posY") < 0) {
        std::fprintf(stderr, "trajplot: %s needs the columns posZ and posY\n", csvPath.c_str());
        return 1;
    }
    const std::vector<Jump> jumps = SplitJumps(table);

    const int width = view.Right() + 30;
    const int legendLines = 1 + static_cast<int>(jumps.size());
    // One line for the colour key and one per jump. At scale 4 a single jump gives 660 + 50 + 2 *
    // 20 = 750 rows, and its text, starting at row 736, ends on row 749.
    const int height = view.Bottom() + 50 + legendLines * 20;
    Canvas canvas = MakeCanvas(width, height, kWhite);
    // Later calls paint over earlier ones: the snow goes first so that the grid shows on it, and
    // the jumps last so that nothing in the plot hides them.
    DrawSnow(canvas, view);
    DrawGridAndAxes(canvas, view);
    DrawProfile(canvas, view);
    DrawAxisLabels(canvas, view);
    for (const Jump& run : jumps) DrawJumpPath(canvas, view, run);

    DrawText(canvas, view.left, 14, title, 3, kText);
    int y = view.Bottom() + 56;
    int x = view.left;
    // DrawText returns the width it used, so each entry starts where the last one ended; the two
    // trailing spaces make the gap.
    x += DrawText(canvas, x, y, "IN-RUN  ", 2, kInrun);
    x += DrawText(canvas, x, y, "FLIGHT  ", 2, kFlight);
    x += DrawText(canvas, x, y, "ON THE GROUND  ", 2, kOnGround);
    x += DrawText(canvas, x, y, "O TAKE-OFF  ", 2, kTakeoff);
    DrawText(canvas, x, y, "O LANDING", 2, kLanding);
    for (size_t j = 0; j < jumps.size(); ++j) {
        const Jump& run = jumps[j];
        y += 20;
        std::string line = "JUMP " + std::to_string(j + 1) + ":";
        if (run.tookOff) line += Format(" TAKE-OFF Z %.2f Y %.2f", run.takeoff.z, run.takeoff.y);
        if (run.landed) line += Format("  LANDING Z %.2f Y %.2f", run.landing.z, run.landing.y);
        if (run.distance >= 0) line += Format("  DISTANCE %.0f M", run.distance);
        if (!run.marks.empty()) line += "  MARKS" + run.marks;
        if (run.hasPoints) line += Format("  POINTS %.1f", run.points);
        DrawText(canvas, view.left, y, line, 2, kText);
        // The same line goes to standard output before the PNG is written, so the figures appear
        // even if writing fails.
        std::printf("%s\n", line.c_str());
    }
    if (!WritePng(canvas, pngPath)) {
        std::fprintf(stderr, "trajplot: cannot write %s\n", pngPath.c_str());
        return 1;
    }
    return 0;
}
