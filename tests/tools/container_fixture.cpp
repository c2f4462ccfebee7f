/*
 * Builds three small containers in memory whose picture sizes and entry layouts the tests rely on
 * when they address bytes of the encoded files. The creature also loads its names, speech and
 * letters from fixture text files, so it needs these on disk.
 */
#include "container_fixture.h"

#include <gtest/gtest.h>

#include "tools/text_table.h"

using namespace krtools;

Container smallFrame() {
  Container c;
  c.kind = ContainerKind::Frame;
  c.pictures = {patternImage(5, 3, 4, true), patternImage(8, 2, 3), patternImage(1, 1, 1)};
  c.entries.assign(FRAME_MIN_OFFSETS, 2);
  c.entries[0] = 0;
  c.entries[1] = 1;
  c.entries[2] = 1;
  for (int i = 0; i < 8; ++i) c.skinColours[size_t(i)] = Rgb{uint8_t(i), uint8_t(16 * i), uint8_t(255 - i)};
  // Replaces the loop's {1, 16, 254}, so that a dump can be searched for the exact line "colour 1
  // 255 0 128".
  c.skinColours[1] = Rgb{255, 0, 128};
  return c;
}

Container smallButtons() {
  Container c;
  c.kind = ContainerKind::Button;
  c.pictures = {patternImage(16, 16, 9, true)};
  c.entries.assign(BUTTON_MIN_OFFSETS, 0);
  return c;
}

Container smallCreature() {
  Container c;
  c.kind = ContainerKind::Creature;
  c.stamp = {'T', 'S', 'T', '1'};
  // Form f owns pictures 2f and 2f + 1, so the 24 portraits added afterwards start at 48.
  for (int f = 0; f < 24; ++f) {
    c.pictures.push_back(patternImage(3 + f % 5, 4, 6, true));
    c.pictures.push_back(patternImage(7, 2 + f % 3, 5, true));
  }
  for (int f = 0; f < 24; ++f) c.pictures.push_back(patternImage(6, 6, 2));
  for (uint32_t i = 0; i < 72; ++i) c.entries.push_back(i);
  for (int m = 0; m < MOTION_COUNT; ++m) {
    MotionEntry& e = c.motions[size_t(m)];
    e.firstPicture = 0;
    e.pictureCount = 2;
    // Motion m runs m + 1 frames and ends on picture 1; motion 0 has that single frame.
    e.frames.assign(size_t(m + 1), 0);
    e.frames.back() = 1;
  }
  std::string error;
  EXPECT_TRUE(
      readTextTable(KERULINO_TOOLS_FIXTURES "/form_names.txt", TextKind::FormName, c.formNames, error))
      << error;
  EXPECT_TRUE(readTextTable(KERULINO_TOOLS_FIXTURES "/speech.txt", TextKind::Speech, c.speech, error))
      << error;
  EXPECT_TRUE(readTextTable(KERULINO_TOOLS_FIXTURES "/letters.txt", TextKind::Letter, c.letters, error))
      << error;
  return c;
}
