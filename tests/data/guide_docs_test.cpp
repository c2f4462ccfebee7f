// The committed growth guide is the one the build makes from the current
// rules and pictures: the same Markdown, chart and portraits, byte for byte.
// When a rule or a picture changes, this fails until the build's guide is
// copied over (cmake --build <build> --target kerulino_guide_update).
#include <dirent.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game_data.h"

namespace {

std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

const char* HOW = "; the committed guide is stale: run cmake --build <build> --target kerulino_guide_update";

}  // namespace

TEST(GrowthGuide, TheCommittedGuideIsTheOneTheBuildMakes) {
  const std::string built = KERULINO_GUIDE_DIR, committed = std::string(KERULINO_SOURCE_DIR) + "/docs";
  EXPECT_EQ(gameFileBytes(committed + "/growth-guide.md"), gameFileBytes(built + "/growth-guide.md"))
      << "growth-guide.md" << HOW;
  std::set<std::string> pictures = filesIn(built + "/growth-guide");
  ASSERT_EQ(pictures.size(), 25u) << "the chart and 24 portraits";
  EXPECT_EQ(filesIn(committed + "/growth-guide"), pictures) << HOW;
  for (const std::string& name : pictures)
    EXPECT_EQ(gameFileBytes(committed + "/growth-guide/" + name),
              gameFileBytes(built + "/growth-guide/" + name))
        << name << HOW;
}
