// The texture catalogue: every picture the game binds, loaded once at start.
#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

#include "game/assets/assets.h"

GLuint texMetal;
GLuint texAlanSled, texAtomixSled, texFishenSled, texRosigmolSled;
GLuint texTree, texKpointSnow, texHill1, texEuroMap, texAustriaMap;
GLuint texFlag[22];
GLuint texWind1G, texWind1B, texWind1N, texWind2G, texWind2B, texWind2N, texWind3G, texWind3B,
    texWind3N;
GLuint texWindStat, texStat, texPlayerStat;
GLuint texSnow, texSky65;
GLuint texRozbieg, texBokNajazdu1, texBokNajazdu1T, texAds;
GLuint texKaskBlue, texKaskRed, texKaskGreen, texKaskYellow, texKaskOrange, texKaskWhite;
GLuint texWit2, texGogle, texNeck;
GLuint texBlueC, texRedC, texYellowC, texWhiteC, texGreenC, texOrangeC, texOrangeCS;
GLuint texFont, texMenu2;
GLuint texMenuBG[17];
GLuint texButtonOpcje, texButtonPucharSwiata, texButtonTrybOnline, texButtonTrening,
    texButtonWyjscie, texButtonStart, texButtonSkocznie, texButtonZawodnicy, texButtonPowrot;
GLuint texButtonTrybOnlineDolacz;
GLuint texLogo, texTitle2;
GLuint texCrowd[7][4];
GLuint texTrybuna;

const char* const kFlagCodes[22] = {"AUT", "BLR", "CAN", "CZE", "EST", "FIN", "FRA", "GER",
                                    "ITA", "JPN", "KAZ", "KOR", "NED", "NOR", "POL", "ROM",
                                    "RUS", "SLO", "SUI", "SVN", "SWE", "USA"};

namespace {

void Load(const std::string& file, GLuint& name) {
    LoadTexture(file.c_str(), name);
}

// Button pictures carry their label, so each language has its own files.
const char* ButtonPrefix() {
    if (language == 1.0f) return "";
    if (language == 2.0f) return "ENG_";
    if (language == 3.0f) return "GER_";
    return nullptr;
}

void LoadButtons() {
    const char* prefix = ButtonPrefix();
    if (!prefix) return;  // no language: the menus show plain quads
    const std::string base = std::string("textures/") + prefix;
    Load(base + "button_Opcje.bmp", texButtonOpcje);
    Load(base + "button_Puchar_Swiata.bmp", texButtonPucharSwiata);
    Load(base + "button_Tryb_ONLINE.bmp", texButtonTrybOnline);
    Load(base + "button_Trening.bmp", texButtonTrening);
    Load(base + "button_Wyjscie.bmp", texButtonWyjscie);
    Load("textures/button_Start.bmp", texButtonStart);
    Load(base + "button_Skocznie.bmp", texButtonSkocznie);
    Load(base + "button_Zawodnicy.bmp", texButtonZawodnicy);
    Load(base + "button_Powrot.bmp", texButtonPowrot);
    Load("textures/button_Tryb_Online_Dolacz.bmp", texButtonTrybOnlineDolacz);
}

}  // namespace

void LoadTexture(const char* file, GLuint& name) {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The driver cannot take a larger picture, and the mipmap builder would crash trying.
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    BitmapInfo info{};
    uint8_t* pixels = LoadBitmapRGBA(file, info, driverMax > 0 ? driverMax : kMaxBitmapSide);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // A missing or broken picture leaves an empty texture; the game goes on without it.
    if (!pixels) return;
    glTexImage2D(GL_TEXTURE_2D, 0, 4, info.width, info.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, info.width, info.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    delete[] pixels;
}

void ReloadButtonTextures() {
    GLuint* const buttons[] = {
        &texButtonOpcje,   &texButtonPucharSwiata,    &texButtonTrybOnline, &texButtonTrening,
        &texButtonWyjscie, &texButtonStart,           &texButtonSkocznie,   &texButtonZawodnicy,
        &texButtonPowrot,  &texButtonTrybOnlineDolacz};
    for (GLuint* name : buttons) {
        if (*name != 0) glDeleteTextures(1, name);
        *name = 0;
    }
    LoadButtons();
}

bool LoadAllTextures() {
    Load("textures/metal.bmp", texMetal);
    Load("textures/alanSled.bmp", texAlanSled);
    Load("textures/atomixSled.bmp", texAtomixSled);
    Load("textures/fishenSled.bmp", texFishenSled);
    Load("textures/rosigmolSled.bmp", texRosigmolSled);
    Load("textures/tree.bmp", texTree);
    Load("textures/Kpointsnow.bmp", texKpointSnow);
    Load("textures/hill1.bmp", texHill1);
    Load("textures/euromap.bmp", texEuroMap);
    Load("textures/austriamap.bmp", texAustriaMap);
    for (int i = 0; i < 22; ++i)
        Load(std::string("textures/") + kFlagCodes[i] + ".bmp", texFlag[i]);
    Load("textures/wind1G.bmp", texWind1G);
    Load("textures/wind1B.bmp", texWind1B);
    Load("textures/wind1N.bmp", texWind1N);
    Load("textures/wind2G.bmp", texWind2G);
    Load("textures/wind2B.bmp", texWind2B);
    Load("textures/wind2N.bmp", texWind2N);
    Load("textures/wind3G.bmp", texWind3G);
    Load("textures/wind3B.bmp", texWind3B);
    Load("textures/wind3N.bmp", texWind3N);
    Load("textures/windStat.bmp", texWindStat);
    Load("textures/stat.bmp", texStat);
    Load("textures/playerstat.bmp", texPlayerStat);
    Load("textures/snow.bmp", texSnow);
    Load("textures/sky65.bmp", texSky65);
    Load("textures/rozbieg.bmp", texRozbieg);
    Load("textures/boknajazdu1.bmp", texBokNajazdu1);
    Load("textures/boknajazdu1t.bmp", texBokNajazdu1T);
    Load("textures/ads.bmp", texAds);
    Load("textures/kaskBlue.bmp", texKaskBlue);
    Load("textures/kaskRed.bmp", texKaskRed);
    Load("textures/kaskGreen.bmp", texKaskGreen);
    Load("textures/kaskYellow.bmp", texKaskYellow);
    Load("textures/kaskOrange.bmp", texKaskOrange);
    Load("textures/kaskWhite.bmp", texKaskWhite);
    Load("textures/wit2.bmp", texWit2);
    Load("textures/gogle.bmp", texGogle);
    Load("textures/neck.bmp", texNeck);
    Load("textures/blueC.bmp", texBlueC);
    Load("textures/redC.bmp", texRedC);
    Load("textures/yellowC.bmp", texYellowC);
    Load("textures/whiteC.bmp", texWhiteC);
    Load("textures/greenC.bmp", texGreenC);
    Load("textures/orangeC.bmp", texOrangeC);
    Load("textures/orangeCS.bmp", texOrangeCS);
    Load("textures/czcionka2.bmp", texFont);
    Load("textures/menu2.bmp", texMenu2);
    for (int i = 0; i < 17; ++i) {
        Load("textures/menuBG" + std::to_string(i + 1) + ".bmp", texMenuBG[i]);
    }
    LoadButtons();
    Load("textures/logo.bmp", texLogo);
    Load("textures/title2.bmp", texTitle2);
    const std::string crowdFiles[7] = {"A%b", "B%", "C%", "D%", "E%", "F%", "G%"};
    for (int kind = 0; kind < 7; ++kind) {
        for (int picture = 0; picture < 4; ++picture) {
            std::string file = crowdFiles[kind];
            file.replace(file.find('%'), 1, std::to_string(picture + 1));
            Load("textures/" + file + ".bmp", texCrowd[kind][picture]);
        }
    }
    Load("textures/trybuna.bmp", texTrybuna);
    return true;
}
