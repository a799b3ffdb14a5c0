// Where the generated files are, and running the generator into a folder of a test's own.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace assets_test {

inline std::string DataFile(const std::string& name) {
    return std::string(GRAVEMOOR_BIN_DIR) + "/" + name;
}

// The build's list of the files the game reads, one name a line.
inline std::set<std::string> DataFileList() {
    std::ifstream in(GRAVEMOOR_DATA_LIST);
    std::set<std::string> names;
    for (std::string name; std::getline(in, name);)
        if (!name.empty()) names.insert(name);
    return names;
}

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh empty folder, removed with everything in it at the end of its scope.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gravemoor-assets-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Runs the generator with the given arguments; its exit status.
inline int RunGenerator(const std::string& arguments) {
    const std::string command =
        "'" GRAVEMOOR_BIN_DIR "/gravemoor-assets' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace assets_test
