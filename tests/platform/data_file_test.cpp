// The data-file reader: what it reads, what it refuses and why, and that it
// never waits on a file that is not a regular one.
#include "platform/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace {

namespace fs = std::filesystem;

class DataFile : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/gravemoor-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, std::size_t bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }
    fs::path dir;
};

TEST_F(DataFile, ReadsARegularFileWholeUpToItsCap) {
    struct Case {
        std::size_t size, cap;
        bool read;
    } cases[] = {{0, 10, true}, {10, 10, true}, {11, 10, false}, {100000, 200000, true}};
    for (const Case& c : cases) {
        const std::string path = Write("f", c.size);
        std::vector<unsigned char> bytes{1, 2, 3};
        std::string why;
        EXPECT_EQ(ReadDataFile(path.c_str(), c.cap, bytes, why), c.read) << c.size << " " << c.cap;
        EXPECT_EQ(bytes.size(), c.read ? c.size : 0u);
        if (!c.read) {
            EXPECT_EQ(why, "larger than " + std::to_string(c.cap) + " bytes");
        }
    }
}

// A FIFO with no writer would block an ordinary open for ever, and a device
// like /dev/zero never ends: neither is waited on or read.
TEST_F(DataFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    const std::string fifo = (dir / "ball.bmp").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = (dir / "none.wav").string();
    struct Case {
        std::string path, why;
    } cases[] = {{fifo, "not a regular file"},
                 {"/dev/zero", "not a regular file"},
                 {dir.string(), "not a regular file"},
                 {missing, "No such file or directory"},
                 {"", "no file name"}};
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        std::string why;
        EXPECT_FALSE(ReadDataFile(c.path.c_str(), 1 << 20, bytes, why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_TRUE(bytes.empty());
    }
}

TEST_F(DataFile, AnUnusableFileIsReportedOnceWithWhyAndWhatTheGameDoesInstead) {
    ResetPlatformState();  // whatever other tests reported
    testing::internal::CaptureStderr();
    ReportUnusableFile("owl.wav", "not a regular file", "a short default tone plays");
    ReportUnusableFile("owl.wav", "not a regular file", "a short default tone plays");
    ReportUnusableFile("wolf.wav", "No such file or directory", "a short default tone plays");
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string folder = fs::current_path().string();
    EXPECT_EQ(told, "gravemoor: cannot use owl.wav in " + folder +
                        " (not a regular file): a short default tone plays\n"
                        "gravemoor: cannot use wolf.wav in " +
                        folder + " (No such file or directory): a short default tone plays\n");

    // A game started again in the same process tells its player again.
    ResetPlatformState();
    testing::internal::CaptureStderr();
    ReportUnusableFile("owl.wav", "not a regular file", "a short default tone plays");
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
