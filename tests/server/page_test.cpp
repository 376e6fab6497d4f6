// SPDX-License-Identifier: GPL-3.0-or-later
// The leaderboard page in a real browser: Debian's headless chromium loads it from a test
// server, and the test reads the DOM it dumps and looks at a phone-sized screenshot.
#include <gtest/gtest.h>
#include <httplib.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/server/made_replays.h"
#include "tests/server/server_process.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChromium = "/usr/bin/chromium";
constexpr const char* kScriptName = "<script>x()</script>";

// A key of its own for each letter, as plain as the server takes.
std::string Key(char c) {
    return std::string(1, c) + "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcde";
}

void JoinAndSubmit(int port, const std::string& name, const std::string& key,
                   const std::string& replay) {
    httplib::Client client("127.0.0.1", port);
    const auto joined = client.Post(
        "/api/v1/players", nlohmann::json{{"name", name}, {"key", key}}.dump(), "application/json");
    ASSERT_TRUE(joined && joined->status == 201);
    const auto sent =
        client.Post("/api/v1/jumps", {{"Authorization", "Bearer " + key}}, replay, "text/plain");
    ASSERT_TRUE(sent && sent->status == 201) << (sent ? sent->body : "no answer");
}

// chromium with a fresh profile, everything that would reach outside switched off.
int RunChromium(const std::string& profile, const std::vector<std::string>& extra,
                const std::string& url, const std::string& output) {
    std::string command = std::string("timeout 90 ") + kChromium +
                          " --headless --disable-gpu --disable-quic --no-first-run"
                          " --disable-background-networking --disable-component-update"
                          " --disable-sync --user-data-dir=" +
                          profile;
    if (geteuid() == 0) command += " --no-sandbox";  // chromium refuses root otherwise
    for (const std::string& flag : extra) command += " " + flag;
    command += " '" + url + "' > " + output + " 2> " + profile + "/chromium.log";
    return std::system(command.c_str());
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        count += 1;
    }
    return count;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

bool ReadPng(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

// Pixels near a colour, within a small tolerance for anti-aliasing.
int PixelsNear(const Picture& picture, int r, int g, int b) {
    int count = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        if (std::abs(picture.rgb[i] - r) + std::abs(picture.rgb[i + 1] - g) +
                std::abs(picture.rgb[i + 2] - b) <
            30) {
            count += 1;
        }
    }
    return count;
}

TEST(LeaderboardPage, ShowsEveryJumpWithItsFlightAndNamesAsText) {
    if (access(kChromium, X_OK) != 0) {
        GTEST_SKIP() << "no " << kChromium << " (scripts/install-deps installs chromium)";
    }
    const std::vector<MadeJump>& jumps = TrainingJumps();
    const std::string folder = MakeScratchFolder("valtrand-page");
    ServerProcess server({"--data", folder});
    ASSERT_TRUE(server.started()) << server.firstLine;
    JoinAndSubmit(server.port, kScriptName, Key('a'), jumps[0].text);
    JoinAndSubmit(server.port, "Łucja Größe", Key('b'), jumps[1].text);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/";

    const std::string dom = folder + "/dom.html";
    fs::create_directories(folder + "/profile-dom");
    ASSERT_EQ(RunChromium(folder + "/profile-dom", {"--dump-dom"}, url, dom), 0)
        << ReadText(folder + "/profile-dom/chromium.log");
    const std::string text = ReadText(dom);
    EXPECT_NE(text.find("<td class=\"name\">&lt;script&gt;x()&lt;/script&gt;</td>"),
              std::string::npos)
        << "the name is shown as text:\n"
        << text;
    EXPECT_EQ(text.find("<script"), std::string::npos) << "no script element on the page";
    EXPECT_NE(text.find("Łucja Größe"), std::string::npos);
    EXPECT_NE(text.find(std::to_string(jumps[0].distance) + " m"), std::string::npos);
    EXPECT_LT(text.find(kScriptName[0] == '<' ? "&lt;script" : ""), text.find("Łucja"))
        << "the longer jump first";
    EXPECT_EQ(Count(text, "<svg"), 2u) << "one flight picture per row";
    EXPECT_EQ(Count(text, "class=\"path\""), 2u);

    const std::string shot = folder + "/phone.png";
    fs::create_directories(folder + "/profile-shot");
    ASSERT_EQ(RunChromium(folder + "/profile-shot",
                          {"--window-size=390,844", "--hide-scrollbars", "--screenshot=" + shot},
                          url, "/dev/null"),
              0)
        << ReadText(folder + "/profile-shot/chromium.log");
    Picture picture;
    ASSERT_TRUE(ReadPng(shot, picture)) << shot;
    EXPECT_EQ(picture.width, 390);
    const int total = picture.width * picture.height;
    EXPECT_GT(PixelsNear(picture, 0xee, 0xf3, 0xf8), total / 4) << "the page's background";
    EXPECT_GT(PixelsNear(picture, 0xcc, 0x22, 0x22), 15) << "the flights are drawn, in red";
    EXPECT_GT(PixelsNear(picture, 0x88, 0x88, 0x99), 40) << "over the hill's profile";
    if (std::getenv("VALTRAND_KEEP_SCREENSHOT")) {
        fs::copy_file(shot, std::getenv("VALTRAND_KEEP_SCREENSHOT"),
                      fs::copy_options::overwrite_existing);
    }
    server.Stop();
    fs::remove_all(folder);
}

}  // namespace
