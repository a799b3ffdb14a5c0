// The files the game opens by name are the ones the build generates and installs.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "objects/ball.h"
#include "objects/club.h"
#include "services/sound.h"

namespace {

TEST(DataFiles, TheGameOpensExactlyTheBuildsList) {
    std::set<std::string> opened = {ballTextureFile, clubTextureFile};
    for (const Sound* cue : soundCues) opened.insert(cue->fileName);
    std::ifstream in(GRAVEMOOR_DATA_LIST);
    ASSERT_TRUE(in) << GRAVEMOOR_DATA_LIST;
    std::set<std::string> listed;
    for (std::string name; std::getline(in, name);)
        if (!name.empty()) listed.insert(name);
    EXPECT_EQ(opened, listed);
    EXPECT_EQ(opened.size(), 2u + soundCueCount) << "two names the same";
}

}  // namespace
