// SPDX-License-Identifier: GPL-3.0-or-later
// Milliseconds per frame of every screen of the game, each frame drawn by the game's own
// DrawFrame, finished with glFinish and swapped, the 60 Hz limiter off; beside them the floor
// of the same run (a clear and a swap; one full-screen textured quad) and each screen's ratio
// to the textured quad, which still compares when the machine is busy with other work.
//
// The jump scenes are measured in the states the game's own physics reaches: the jumper
// waiting, on the in-run, in flight and after the landing, in every camera view and at every
// detail level, and the World Cup frame (which draws the scene twice). Each measured frame
// starts from the same saved jump state, so a state can be measured for as long as wanted.
//
// Beside the wall time each row has the CPU time of the main thread and of the software
// renderer's raster threads per frame, and its raster work as a multiple of the textured
// quad's; these hold on a loaded machine where wall time does not.
//
//   cd build && SDL_VIDEODRIVER=offscreen ./bench/bench_frame_rate [--frames N] [--only TEXT]
//       [--cores N] [--size WxH] [--against-plain 1]
//
// --size draws every screen as the resizable window of that size does: the 1024 x 768
// picture scaled into it with its shape kept, bars beside it.
#include <GL/gl.h>
#include <GL/glu.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/run_folder.h"
#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/scene/scene.h"
#include "game/shell/shell.h"
#include "platform/window.h"
#include "tools/harness/input.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kFloorRatioLimit = 6;

int framesPerRow = 11;
int warmUpFrames = 2;
int cores = 0;  // 0: every core this process may use
std::string only;

struct Row {
    std::string name;
    double median, min, max;
    double mainCpu = 0, rasterCpu = 0;  // medians, milliseconds of CPU per frame
    double floor = 0;                   // the textured quad measured just before, for the ratio
    double floorRaster = 0;             // and its raster threads' CPU time
    int pixelsOffPlain = -1;            // pixels unlike the plain drawing's; -1: not compared
};

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// --- CPU time per thread -----------------------------------------------------------------
//
// Wall time on a shared machine measures the other programs as much as the game. The CPU
// time each thread spends does not: the main thread's (the game, the driver's sending) and
// the software renderer's raster threads' (the fill), read from the kernel's per-thread
// clocks.

double ThreadClockMs(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The kernel's clock of another thread of this process, as pthread_getcpuclockid makes it.
clockid_t ClockOfThread(pid_t tid) {
    return static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 6);
}

// llvmpipe names its fill threads "llvmpipe-0", "llvmpipe-1", ...
std::vector<clockid_t> RasterThreadClocks() {
    std::vector<clockid_t> clocks;
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe", 0) != 0) continue;
        clocks.push_back(ClockOfThread(std::atoi(task.path().filename().c_str())));
    }
    return clocks;
}

std::vector<clockid_t> rasterClocks;

double RasterCpuMs() {
    double sum = 0;
    for (clockid_t clock : rasterClocks) sum += ThreadClockMs(clock);
    return sum;
}

struct FrameCost {
    double wall, mainCpu, rasterCpu;
};

// The main loop's drawing: the frame, everything in it finished, the swap.
FrameCost TimeFrame(const std::function<void()>& prepare, const std::function<void()>& draw) {
    prepare();
    const double mainBefore = ThreadClockMs(CLOCK_THREAD_CPUTIME_ID);
    const double rasterBefore = RasterCpuMs();
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    PlatformSwapBuffers();
    const double wall = Milliseconds(std::chrono::steady_clock::now() - start);
    return {wall, ThreadClockMs(CLOCK_THREAD_CPUTIME_ID) - mainBefore,
            RasterCpuMs() - rasterBefore};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Row Measure(const std::string& name, const std::function<void()>& prepare,
            const std::function<void()>& draw) {
    for (int i = 0; i < warmUpFrames; ++i) TimeFrame(prepare, draw);
    std::vector<double> times, mainCpu, rasterCpu;
    for (int i = 0; i < framesPerRow; ++i) {
        const FrameCost cost = TimeFrame(prepare, draw);
        times.push_back(cost.wall);
        mainCpu.push_back(cost.mainCpu);
        rasterCpu.push_back(cost.rasterCpu);
    }
    std::sort(times.begin(), times.end());
    Row row{name, times[times.size() / 2], times.front(), times.back()};
    row.mainCpu = Median(mainCpu);
    row.rasterCpu = Median(rasterCpu);
    return row;
}

void ClearOnly() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// One menu background picture over the whole window, filtered as the game filters it.
void TexturedQuad() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texMenuBG[0]);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(0, 1);
    glEnd();
}

// What the World Cup's tables and the equipment editor stand on before their own rows: the
// drifting picture under the blue veil and the panel, drawn by the menus themselves. No such
// screen can cost less.
void VeiledBackdrop() {
    BeginMenuFrame(GL_MODULATE);
    DrawVeiledBackdrop(6, 0.01);
}

// A window of the jump scene's commonest pixel: the terrain's snow seen through the scene's
// perspective, a mipmap level down, its colour modulated, under the depth test, every pixel
// drawn once. A jump frame whose every pixel shows the terrain, the hill or the ground costs
// at least about this much fill before anything else it draws.
void SnowInPerspective() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, static_cast<double>(kWidth) / kHeight, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texSnow);
    glColor3f(0.8f, 0.8f, 0.8f);
    // 10 units ahead, a little wider and taller than the window; the picture repeated so
    // that its texels come about two to a pixel.
    constexpr float kRepeats = 8;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-6, -4.5f, -10);
    glTexCoord2f(kRepeats, 0);
    glVertex3f(6, -4.5f, -10);
    glTexCoord2f(kRepeats, kRepeats);
    glVertex3f(6, 4.5f, -10);
    glTexCoord2f(0, kRepeats);
    glVertex3f(-6, 4.5f, -10);
    glEnd();
}

Row MeasureQuadFloor() {
    return Measure(
        "floor: textured quad", [] {}, TexturedQuad);
}

// --- Jump states reached by the game's own physics ---------------------------------------------

struct SavedJump {
    const char* name;
    JumpState state;
    float windEffect;
};

void SaveJump(std::vector<SavedJump>& saved, const char* name) {
    saved.push_back({name, jump, windEffect});
}

// Runs frames until the condition holds; they are drawn into a one-pixel scissor, so the
// way there costs little but the physics runs exactly as on screen.
void FramesUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 20000 && !condition(); ++i) RunFrame();
}

// The first frame of the first jump scene of the run: what the scene builds on first use.
FrameCost firstSceneFrame{};

std::vector<SavedJump> ReachJumpStates() {
    std::vector<SavedJump> saved;
    detailLevel = 3;
    GameState = TrainingJump;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    firstSceneFrame = TimeFrame([] {}, [] { RunFrame(); });
    detailLevel = 1;
    RunFrames(29);
    SaveJump(saved, "waiting");
    SendLeftClick();  // the wind
    SendLeftClick();  // the in-run
    FramesUntil([] { return jump.posZ > -40; });
    SaveJump(saved, "in-run");
    FramesUntil([] { return jump.posZ > -0.5f; });
    SendLeftClick();  // take-off
    FramesUntil([] { return jump.jumpClock > 1; });
    for (int y = 120; y <= 140; y += 10) SendMouseMove(500, y);  // lean forward
    FramesUntil([] { return jump.jumpClock > 4; });
    SaveJump(saved, "flight");
    SendRightClick();                                    // telemark
    FramesUntil([] { return !jump.landSoundPending; });  // on the ground
    RunFrames(30);                                       // into the telemark
    SaveJump(saved, "landing");
    glDisable(GL_SCISSOR_TEST);
    return saved;
}

void SelectView(int view) {
    for (bool& v : cameraView) v = false;
    cameraView[view] = true;
}

// --- Memory ------------------------------------------------------------------------------------

// The resident and peak resident memory of the process now, in MB, from the kernel.
struct Memory {
    double resident = 0, peak = 0;
};

Memory MemoryNow() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) memory.resident = std::atof(line.c_str() + 6) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) memory.peak = std::atof(line.c_str() + 6) / 1024;
    }
    return memory;
}

std::vector<std::pair<std::string, Memory>> memorySteps;

void NoteMemory(const std::string& when) {
    memorySteps.emplace_back(when, MemoryNow());
}

void PrintMemory() {
    std::printf("\nmemory (MB)                                  resident     peak\n");
    for (const auto& [when, memory] : memorySteps)
        std::printf("%-44s %8.0f %8.0f\n", when.c_str(), memory.resident, memory.peak);
}

// --- A whole scripted jump ------------------------------------------------------------------

// Every frame of a training jump at the highest detail as the main loop runs it (limiter
// off), from the first frame of the scene to the end of the outrun: a frame that waits for
// something shows as the maximum.
struct JumpRun {
    std::vector<double> wall, mainCpu, rasterCpu;
};

void TimeScriptFrame(JumpRun& run, const std::function<void()>& input) {
    input();
    const double mainBefore = ThreadClockMs(CLOCK_THREAD_CPUTIME_ID);
    const double rasterBefore = RasterCpuMs();
    const auto start = std::chrono::steady_clock::now();
    RunFrame();
    glFinish();
    run.wall.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    run.mainCpu.push_back(ThreadClockMs(CLOCK_THREAD_CPUTIME_ID) - mainBefore);
    run.rasterCpu.push_back(RasterCpuMs() - rasterBefore);
}

JumpRun PlayScriptedJump() {
    JumpRun run;
    detailLevel = 3;
    SelectView(1);
    GameState = TrainingJump;
    auto until = [&run](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) TimeScriptFrame(run, [] {});
    };
    for (int i = 0; i < 30; ++i) TimeScriptFrame(run, [] {});
    TimeScriptFrame(run, [] { SendLeftClick(); });
    TimeScriptFrame(run, [] { SendLeftClick(); });
    until([] { return jump.posZ > -0.5f; });
    TimeScriptFrame(run, [] { SendLeftClick(); });
    until([] { return jump.jumpClock > 1; });
    TimeScriptFrame(run, [] {
        for (int y = 120; y <= 140; y += 10) SendMouseMove(500, y);
    });
    until([] { return jump.jumpClock > 4; });
    TimeScriptFrame(run, [] { SendRightClick(); });
    until([] { return !jump.landSoundPending; });
    for (int i = 0; i < 240; ++i) TimeScriptFrame(run, [] {});
    return run;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

void PrintJumpRun(const JumpRun& run) {
    if (run.wall.empty()) return;
    std::printf("\nwhole training jump at detail 3, view 1: %zu frames\n", run.wall.size());
    std::printf("%-12s %8s %8s %8s %8s\n", "", "first", "p50", "p99", "max");
    auto line = [](const char* name, const std::vector<double>& v) {
        std::printf("%-12s %8.2f %8.2f %8.2f %8.2f\n", name, v.front(), Percentile(v, 0.5),
                    Percentile(v, 0.99), *std::max_element(v.begin(), v.end()));
    };
    line("wall", run.wall);
    line("main cpu", run.mainCpu);
    line("raster cpu", run.rasterCpu);
    // A hitch: a frame above twice the median. On a loaded machine the wall time has them
    // from the other programs too; the main thread's CPU time shows the game's own.
    auto hitches = [](const char* name, const std::vector<double>& v) {
        const double limit = 2 * Percentile(v, 0.5);
        std::printf("%s above 2 x p50:", name);
        int count = 0;
        for (size_t frame = 0; frame < v.size(); ++frame) {
            if (v[frame] <= limit) continue;
            if (++count <= 8) std::printf(" %zu (%.1f)", frame, v[frame]);
        }
        std::printf("%s %d frames\n", count > 8 ? " ..." : "", count);
    };
    hitches("wall", run.wall);
    hitches("main cpu", run.mainCpu);
}

// --- The table -------------------------------------------------------------------------------

bool Wanted(const std::string& name) {
    return only.empty() || name.find(only) != std::string::npos;
}

// --- Against the plain drawing -----------------------------------------------------------

// --against-plain: each jump row's frame is drawn once more plainly (nothing culled, left out
// or batched) and once as the game draws it, both from the same start, and the pixels that
// differ are counted.
int againstPlain = 0;

std::vector<uint8_t> FrameFrom(int state, const std::function<void()>& prepare,
                               const CrowdRipple& startingCrowd) {
    // Two frames: the first leaves the GL state as a frame of this kind finds it.
    for (int frame = 0; frame < 2; ++frame) {
        GameState = state;
        prepare();
        crowd = startingCrowd;
        roster[0].distance = roster[0].points = -1;
        DrawFrame();
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(windowWidth) * windowHeight * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    PlatformSwapBuffers();
    return pixels;
}

int PixelsOffPlain(int state, const std::function<void()>& prepare) {
    const CrowdRipple startingCrowd = crowd;
    plainSceneDrawing = true;
    const std::vector<uint8_t> plain = FrameFrom(state, prepare, startingCrowd);
    plainSceneDrawing = false;
    const std::vector<uint8_t> drawn = FrameFrom(state, prepare, startingCrowd);
    int differing = 0;
    for (size_t p = 0; p + 3 < plain.size(); p += 4) {
        differing +=
            plain[p] != drawn[p] || plain[p + 1] != drawn[p + 1] || plain[p + 2] != drawn[p + 2];
    }
    return differing;
}

void MeasureScreen(
    std::vector<Row>& rows, const std::string& name, int state,
    const std::function<void()>& prepare = [] {}) {
    if (!Wanted(name)) return;
    // The floor right before each screen: on a busy machine the load comes and goes.
    const Row floor = MeasureQuadFloor();
    rows.push_back(Measure(
        name,
        [state, prepare] {
            GameState = state;
            prepare();
        },
        [] { DrawFrame(); }));
    rows.back().floor = floor.median;
    rows.back().floorRaster = floor.rasterCpu;
    if (againstPlain && (state == TrainingJump || state == WorldCupJump))
        rows.back().pixelsOffPlain = PixelsOffPlain(state, prepare);
    std::fprintf(stderr, "  %s\n", name.c_str());
}

// A drawing of the benchmark's own, not a screen of the game, with the floor right before it.
void MeasureDrawing(std::vector<Row>& rows, const std::string& name, void (*draw)()) {
    if (!Wanted(name)) return;
    const Row floor = MeasureQuadFloor();
    rows.push_back(Measure(
        name, [] {}, draw));
    rows.back().floor = floor.median;
    rows.back().floorRaster = floor.rasterCpu;
}

void MeasureMenus(std::vector<Row>& rows) {
    MeasureScreen(rows, "intro", Intro, [] {
        introPhase = 1;
        introFade = 0.7f;
    });
    MeasureScreen(rows, "main menu", MainMenu);
    MeasureScreen(rows, "world cup menu", WorldCupMenu);
    MeasureScreen(rows, "training menu", TrainingMenu);
    MeasureDrawing(rows, "veiled backdrop (lists' ground)", VeiledBackdrop);
    MeasureScreen(rows, "hill selection", HillSelection, [] {
        mouseX = 500;
        mouseY = 110;
    });
    MeasureScreen(rows, "equipment editor", EquipmentEditor);
    MeasureScreen(rows, "competitor list", WorldCupCompetitors);
    ReadRosterForWorldCup();
    MeasureScreen(rows, "standings", WorldCupResults);
    MeasureScreen(rows, "season results", SeasonResults);
    MeasureScreen(rows, "season menu", SeasonMenu);
    MeasureScreen(rows, "options", Options);
    MeasureScreen(rows, "online mode", OnlineMode);
    MeasureScreen(rows, "online competitors", OnlineCompetitors);
    MeasureScreen(rows, "kept replays", ReplayList, [] { OpenReplayList(); });
    mouseX = mouseY = 0;
}

void MeasureJumps(std::vector<Row>& rows, const std::vector<SavedJump>& states) {
    MeasureDrawing(rows, "floor: snow in perspective", SnowInPerspective);
    for (int detail = 1; detail <= 3; ++detail) {
        for (const SavedJump& saved : states) {
            for (int view = 1; view <= 8; ++view) {
                char name[64];
                std::snprintf(name, sizeof name, "training d%d %s view %d", detail, saved.name,
                              view);
                MeasureScreen(rows, name, TrainingJump, [&saved, detail, view] {
                    detailLevel = static_cast<float>(detail);
                    SelectView(view);
                    jump = saved.state;
                    windEffect = saved.windEffect;
                });
            }
        }
    }
    for (int detail = 1; detail <= 3; ++detail) {
        for (const SavedJump& saved : states) {
            for (int view = 1; view <= 8; ++view) {
                char name[64];
                std::snprintf(name, sizeof name, "world cup d%d %s view %d", detail, saved.name,
                              view);
                MeasureScreen(rows, name, WorldCupJump, [&saved, detail, view] {
                    detailLevel = static_cast<float>(detail);
                    SelectView(view);
                    jump = saved.state;
                    windEffect = saved.windEffect;
                    currentCompetitor = 0;
                    worldCupFinished = false;
                });
            }
        }
    }
}

// Each screen's ratio is to the textured quad measured right before it; its raster work to
// the raster threads' CPU time of that quad.
void PrintTable(const std::vector<Row>& rows, const Row& clearFloor, const Row& quadFloor) {
    std::printf("%-34s %8s %8s %8s %7s %7s %8s %8s %7s%s\n", "screen", "median", "min", "max",
                "quad", "x quad", "main cpu", "rast cpu", "x fill",
                againstPlain ? " px!=plain" : "");
    auto print = [&](const Row& r) {
        const double floor = r.floor > 0 ? r.floor : quadFloor.median;
        const double floorRaster = r.floor > 0 ? r.floorRaster : quadFloor.rasterCpu;
        std::printf("%-34s %8.2f %8.2f %8.2f %7.2f %7.2f %8.2f %8.2f %7.2f", r.name.c_str(),
                    r.median, r.min, r.max, floor, r.median / floor, r.mainCpu, r.rasterCpu,
                    floorRaster > 0 ? r.rasterCpu / floorRaster : 0.0);
        if (r.pixelsOffPlain >= 0) std::printf(" %9d", r.pixelsOffPlain);
        std::printf("\n");
    };
    print(clearFloor);
    print(quadFloor);
    std::printf("\n");
    const Row* worst = nullptr;
    const Row* worstFill = nullptr;
    const Row* worstMain = nullptr;
    int overBudget = 0, overRatio = 0;
    for (const Row& r : rows) {
        print(r);
        if (!worst || r.median / r.floor > worst->median / worst->floor) worst = &r;
        if (r.floorRaster > 0 && (!worstFill || r.rasterCpu / r.floorRaster >
                                                    worstFill->rasterCpu / worstFill->floorRaster))
            worstFill = &r;
        if (!worstMain || r.mainCpu > worstMain->mainCpu) worstMain = &r;
        if (r.median > kFrameBudgetMs) ++overBudget;
        if (r.median > kFloorRatioLimit * r.floor) ++overRatio;
    }
    if (worst) {
        std::printf("\nhighest ratio: %s, %.2f ms, %.2f x quad\n", worst->name.c_str(),
                    worst->median, worst->median / worst->floor);
    }
    if (worstFill) {
        std::printf("most raster work: %s, %.2f ms of raster CPU, %.2f x the quad's\n",
                    worstFill->name.c_str(), worstFill->rasterCpu,
                    worstFill->rasterCpu / worstFill->floorRaster);
    }
    if (worstMain) {
        std::printf("busiest main thread: %s, %.2f ms of CPU\n", worstMain->name.c_str(),
                    worstMain->mainCpu);
    }
    std::printf("%d of %zu above %.1f ms, %d above %.0f x quad\n", overBudget, rows.size(),
                kFrameBudgetMs, overRatio, kFloorRatioLimit);
    if (againstPlain) {
        int compared = 0, alike = 0, most = 0;
        for (const Row& r : rows) {
            if (r.pixelsOffPlain < 0) continue;
            ++compared;
            alike += r.pixelsOffPlain == 0;
            most = std::max(most, r.pixelsOffPlain);
        }
        std::printf(
            "against the plain drawing: %d of %d jump rows pixel for pixel alike, at most "
            "%d pixels differ\n",
            alike, compared, most);
    }
}

void ReadArguments(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0)
            framesPerRow = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
        if (std::strcmp(argv[i], "--cores") == 0) cores = std::max(1, std::atoi(argv[i + 1]));
        // The ground plane drawn whole, as before it was cut to what shows: for comparing.
        if (std::strcmp(argv[i], "--whole-ground") == 0) groundPlaneWhole = std::atoi(argv[i + 1]);
        // The sky drawn whole, as before it was cut to what shows: for comparing.
        if (std::strcmp(argv[i], "--whole-sky") == 0) skyDomeWhole = std::atoi(argv[i + 1]);
        // Every menu quad drawn whole and blended, as before they were drawn for what shows.
        if (std::strcmp(argv[i], "--plain-menus") == 0) plainMenuDrawing = std::atoi(argv[i + 1]);
        // No depth of the hill laid ahead of the terrain and the sky: for comparing.
        if (std::strcmp(argv[i], "--no-hill-depth") == 0) hillDepthUnlaid = std::atoi(argv[i + 1]);
        // Each jump row's pixels counted against the plain drawing of the same frame.
        if (std::strcmp(argv[i], "--against-plain") == 0) againstPlain = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--size") == 0 &&
            std::sscanf(argv[i + 1], "%dx%d", &resizableWindowWidth, &resizableWindowHeight) == 2)
            displayChoice = DisplayChoice::Window;
    }
}

void PrintMachine() {
    double load[3] = {};
    getloadavg(load, 3);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::printf("cores: %d, raster threads: %zu, load average %.2f %.2f %.2f\n",
                CPU_COUNT(&allowed), rasterClocks.size(), load[0], load[1], load[2]);
}

}  // namespace

int main(int argc, char** argv) {
    ReadArguments(argc, argv);
    const std::filesystem::path scratch = StartInScratchRunFolder(VALTRAND_RUN_DIR, cores);
    if (scratch.empty()) return 1;
    // Start-up as a player meets it: window, settings, font, the whole catalogue, the first
    // intro frame on screen.
    const auto startUp = std::chrono::steady_clock::now();
    if (!CreateGameWindow("Valtrand", kWidth, kHeight, 32, false)) {
        std::filesystem::remove_all(scratch);
        return 1;
    }
    PlatformSetFrameLimit(false);
    DrawFrame();
    glFinish();
    PlatformSwapBuffers();
    const double startUpMs = Milliseconds(std::chrono::steady_clock::now() - startUp);
    rasterClocks = RasterThreadClocks();
    NoteMemory("at the first intro frame");
    ResetMenuScreens();
    speedFactor = 1;
    language = 2;

    const Row clearBefore = Measure(
        "floor: clear and swap", [] {}, ClearOnly);
    const Row quadBefore = Measure(
        "floor: textured quad", [] {}, TexturedQuad);

    std::vector<Row> rows;
    MeasureMenus(rows);
    NoteMemory("after the menus");
    const std::vector<SavedJump> states = ReachJumpStates();
    NoteMemory("after the first training jump (one pixel)");
    MeasureJumps(rows, states);
    NoteMemory("after the jump scene rows");
    jump = JumpState{};
    PlaceJumperAtStart();
    const JumpRun scripted = only.empty() || Wanted("whole jump") ? PlayScriptedJump() : JumpRun{};
    NoteMemory("after a whole training jump drawn");

    // The floors again at the end, so a load that came or went during the run shows.
    const Row clearAfter = Measure(
        "floor: clear and swap", [] {}, ClearOnly);
    const Row quadAfter = Measure(
        "floor: textured quad", [] {}, TexturedQuad);
    auto mean = [](const Row& a, const Row& b) {
        Row row{a.name, (a.median + b.median) / 2, std::min(a.min, b.min), std::max(a.max, b.max)};
        row.mainCpu = (a.mainCpu + b.mainCpu) / 2;
        row.rasterCpu = (a.rasterCpu + b.rasterCpu) / 2;
        return row;
    };
    PrintMachine();
    std::printf("first jump scene frame (detail 3, one pixel drawn): %.1f ms, main cpu %.1f ms\n",
                firstSceneFrame.wall, firstSceneFrame.mainCpu);
    std::printf("start-up to the first intro frame: %.0f ms\n", startUpMs);
    std::printf("floors: textured quad %.2f ms at the start, %.2f ms at the end\n\n",
                quadBefore.median, quadAfter.median);
    PrintTable(rows, mean(clearBefore, clearAfter), mean(quadBefore, quadAfter));
    PrintJumpRun(scripted);
    PrintMemory();
    DestroyGameWindow();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(scratch);
    return 0;
}
