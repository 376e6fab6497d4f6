// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen OUTDIR                              paints everything the game reads into OUTDIR
// assetgen --contact-sheet FILE.png [FOLDER]   one labelled picture of every texture, painted
//                                              afresh or read back from FOLDER
// assetgen --preview FILE.png TEXTURE [ZOOM]     one texture enlarged, for a close look
// assetgen --mockups FILE.png                 the main menu and a list screen as composed
// assetgen --data-only OUTDIR                  only the default data files that are missing
//                                              (delete one to get its default back)
// assetgen --fuzz-seeds OUTDIR                 seed inputs for the fuzz targets
// assetgen --icons OUTDIR                      the desktop icons, game-N.png and setup-N.png,
//                                              game.svg, setup.svg, game.ico and setup.ico
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen OUTDIR\n"
                 "       assetgen --contact-sheet FILE.png [OUTDIR-or-textures-folder]\n"
                 "       assetgen --preview FILE.png TEXTURE.bmp[,TEXTURE.bmp...] [ZOOM]\n"
                 "       assetgen --mockups FILE.png\n"
                 "       assetgen --data-only OUTDIR\n"
                 "       assetgen --fuzz-seeds OUTDIR\n"
                 "       assetgen --icons OUTDIR\n");
    return 2;
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

int Generate(const std::filesystem::path& outdir) {
    if (!OpenFonts()) return 1;
    const auto textures = outdir / "textures";
    const auto data = outdir / "data";
    if (!MakeFolder(textures) || !MakeFolder(data)) return 1;
    // The sounds are synthesised while the textures are painted; both are written in
    // parallel, file by file.
    std::vector<Sound> sounds;
    std::thread synthesis([&] { sounds = SynthesiseAllSounds(); });
    const std::vector<TextureEntry> painted = PaintAllTextures();
    std::vector<char> written(painted.size(), 0);
    ParallelFor(static_cast<int>(painted.size()), [&](int i) {
        written[i] =
            WriteBitmap((textures / painted[i].file).string(), painted[i].picture, painted[i].mode);
    });
    synthesis.join();
    written.resize(painted.size() + sounds.size(), 0);
    ParallelFor(static_cast<int>(sounds.size()), [&](int i) {
        written[painted.size() + i] = WriteWav((outdir / sounds[i].file).string(), sounds[i]);
    });
    bool ok = sounds.size() == 6 &&
              std::all_of(written.begin(), written.end(), [](char w) { return w != 0; });
    ok = WriteDefaultData(data.string()) && ok;
    ok = WriteHillFiles((outdir / kHillFolder).string()) && ok;
    return ok ? 0 : 1;
}

int ContactSheet(const std::string& png, const char* folder) {
    if (!OpenFonts()) return 1;
    std::vector<TextureEntry> textures;
    if (folder) {
        if (!ReadTexturesFrom(folder, textures)) return 1;
    } else {
        textures = PaintAllTextures();
    }
    return WriteContactSheet(png, textures) ? 0 : 1;
}

// names: one texture or several separated by commas, shown side by side.
int Preview(const std::string& png, const std::string& names, int zoom) {
    if (!OpenFonts()) return 1;
    std::vector<TextureEntry> chosen;
    const std::vector<TextureEntry> all = PaintAllTextures();
    size_t start = 0;
    while (start <= names.size()) {
        const size_t end = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, end - start);
        bool found = false;
        for (const TextureEntry& t : all) {
            if (t.file == name) {
                chosen.push_back(t);
                found = true;
            }
        }
        if (!found) {
            std::fprintf(stderr, "assetgen: no texture %s\n", name.c_str());
            return 1;
        }
        start = end + 1;
    }
    return WritePreview(png, chosen, zoom) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--contact-sheet") == 0 && argc <= 4) {
        return ContactSheet(argv[2], argc == 4 ? argv[3] : nullptr);
    }
    if (argc >= 4 && std::strcmp(argv[1], "--preview") == 0 && argc <= 5) {
        return Preview(argv[2], argv[3], argc == 5 ? std::atoi(argv[4]) : 4);
    }
    if (argc == 3 && std::strcmp(argv[1], "--mockups") == 0) {
        return OpenFonts() && WriteMockups(argv[2], PaintAllTextures()) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--data-only") == 0) {
        const std::filesystem::path data = std::filesystem::path(argv[2]) / "data";
        return MakeFolder(data) && WriteDefaultData(data.string()) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--fuzz-seeds") == 0) {
        return WriteFuzzSeeds(argv[2]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return WriteIcons(argv[2]) ? 0 : 1;
    if (argc != 2 || argv[1][0] == '-') return Usage();
    return Generate(argv[1]);
}
