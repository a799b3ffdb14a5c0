// gravemoor-assets: writes the game's textures and sound cues, or its icons.
//
//   gravemoor-assets DIR [FILE...] the named data files into DIR: any of ball.bmp,
//                                  club.bmp and the nine WAV cues; all of them when
//                                  none is named
//   gravemoor-assets --icons DIR   DIR/hicolor/<n>x<n>/apps/gravemoor.png for the usual
//                                  sizes, and DIR/hicolor/scalable/apps/gravemoor.svg
//   gravemoor-assets --icon-source FILE.cpp
//                                  the window's icon, as a source the game is built with
//
// The output depends on nothing but this program: the same bytes on every run.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "audio.h"
#include "bytes.h"
#include "icon.h"
#include "image.h"
#include "png.h"
#include "sounds.h"
#include "textures.h"

namespace assetgen {

bool WriteFile(const std::string& path, const Bytes& bytes) {
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    std::error_code error;
    if (ok) std::filesystem::rename(temporary, path, error);
    if (!ok || error) {
        std::fprintf(stderr, "gravemoor-assets: cannot write %s\n", path.c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

namespace {

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "gravemoor-assets: cannot make %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

// One data file by name; false for a name the game has no file of.
bool WriteDataFile(const std::filesystem::path& folder, const std::string& name, bool& known) {
    known = true;
    if (name == "ball.bmp") return WriteFile(folder / name, EncodeBmp(BallTexture()));
    if (name == "club.bmp") return WriteFile(folder / name, EncodeBmp(ClubTexture()));
    for (const SoundCue& cue : SoundCues())
        if (name == cue.fileName) return WriteFile(folder / name, EncodeWav(cue.make()));
    known = false;
    return false;
}

bool WriteData(const std::filesystem::path& folder, std::vector<std::string> names) {
    if (names.empty()) {
        names = {"ball.bmp", "club.bmp"};
        for (const SoundCue& cue : SoundCues()) names.push_back(cue.fileName);
    }
    if (!MakeFolder(folder)) return false;
    bool ok = true;
    for (const std::string& name : names) {
        bool known = false;
        ok = WriteDataFile(folder, name, known) && ok;
        if (!known)
            std::fprintf(stderr, "gravemoor-assets: no data file is called %s\n", name.c_str());
    }
    return ok;
}

bool WriteIcons(const std::filesystem::path& folder) {
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = folder / "hicolor" / name / "apps";
        const Bytes png = EncodePng(size, size, IconPixels(size));
        ok = !png.empty() && MakeFolder(apps) && WriteFile(apps / "gravemoor.png", png) && ok;
    }
    const std::filesystem::path scalable = folder / "hicolor" / "scalable" / "apps";
    const std::string svg = IconSvg();
    ok = MakeFolder(scalable) &&
         WriteFile(scalable / "gravemoor.svg", Bytes(svg.begin(), svg.end())) && ok;
    return ok;
}

// The window's icon as a C++ source for the game to be linked with: the same
// picture at the sizes a task bar and a window switcher show, as
// 0xAARRGGBB words, top row first.
bool WriteIconSource(const std::filesystem::path& file) {
    std::string text =
        "// Made by gravemoor-assets --icon-source from the game's icon: do not edit.\n"
        "#include \"shell/window_icon.h\"\n\nnamespace {\n";
    const int sizes[] = {16, 32, 48};
    char word[32];
    for (int size : sizes) {
        const Bytes rgba = IconPixels(size);
        text += "const std::uint32_t icon" + std::to_string(size) + "[] = {";
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const std::uint32_t argb = static_cast<std::uint32_t>(rgba[i + 3]) << 24 |
                                       static_cast<std::uint32_t>(rgba[i]) << 16 |
                                       static_cast<std::uint32_t>(rgba[i + 1]) << 8 | rgba[i + 2];
            std::snprintf(word, sizeof word, "%s0x%08x",
                          i == 0   ? "\n    "
                          : i % 32 ? ", "
                                   : ",\n    ",
                          argb);
            text += word;
        }
        text += "};\n";
    }
    text += "}  // namespace\n\nconst IconImage windowIcons[] = {";
    for (int size : sizes)
        text += "{" + std::to_string(size) + ", icon" + std::to_string(size) + "}, ";
    text += "};\nconst int windowIconCount = " + std::to_string(std::size(sizes)) + ";\n";
    return WriteFile(file.string(), Bytes(text.begin(), text.end()));
}

}  // namespace

}  // namespace assetgen

int main(int argc, char** argv) {
    if (argc >= 2 && argv[1][0] != '-')
        return assetgen::WriteData(argv[1], std::vector<std::string>(argv + 2, argv + argc)) ? 0
                                                                                             : 1;
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0)
        return assetgen::WriteIcons(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--icon-source") == 0)
        return assetgen::WriteIconSource(argv[2]) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: gravemoor-assets DIR [FILE...]\n       gravemoor-assets --icons DIR\n"
                 "       gravemoor-assets --icon-source FILE.cpp\n");
    return 2;
}
