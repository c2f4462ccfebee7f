/*
 * Builds three containers in memory out of single-colour pictures and generated texts, then
 * validates, encodes and writes each as a file. A container holds each picture once, and its
 * entries refer to pictures by index, so many entries can share one. The order in which a builder
 * pushes pictures must therefore stay in step with the indices it pushes as entries.
 */
#include "fixture_data.h"

#include <string>

#include "tools/container.h"
#include "tools/container_codec.h"

namespace {

using krtools::Container;
using krtools::ContainerKind;
using krtools::IndexedImage;

// A w x h picture of palette colour 1 (index 0 stays the transparent one).
IndexedImage solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  IndexedImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(size_t(w) * size_t(h), 1);
  image.palette[1] = {r, g, b};
  // Two colours, because the unused index 0 counts as well.
  image.paletteSize = 2;
  return image;
}

// Frame.kr: picture sizes close to the real skin's, so that dialogs lay out.
Container frameFile() {
  Container c;
  c.kind = ContainerKind::Frame;
  const int sizes[][2] = {{200, 200}, {16, 16}, {48, 11}, {48, 11}, {3, 5},   {3, 5},
                          {60, 30},   {16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}};
  for (int i = 0; i < 12; ++i) {
    // At the last i, 11, red is 205 and blue 68, so neither cast wraps.
    c.pictures.push_back(solid(sizes[i][0], sizes[i][1], uint8_t(40 + 15 * i), 90, uint8_t(200 - 12 * i)));
    c.entries.push_back(uint32_t(i));
  }
  c.pictures.push_back(solid(48, 32, 200, 200, 60));  // dialog buttons
  // Entries 12 to 20 share picture 12, the one just pushed. Entries 21 to 36 then share picture 13
  // and entry 37 takes 14: 38 entries over 15 pictures.
  for (int i = 12; i <= 20; ++i) c.entries.push_back(12);
  c.pictures.push_back(solid(16, 16, 120, 60, 30));  // info panel tiles
  for (int i = 21; i <= 36; ++i) c.entries.push_back(13);
  c.pictures.push_back(solid(32, 32, 60, 30, 120));  // the letter's decoration
  c.entries.push_back(14);
  for (int i = 0; i < 8; ++i) c.skinColours[size_t(i)] = {uint8_t(30 * i), uint8_t(255 - 30 * i), 128};
  return c;
}

Container buttonFile() {
  Container c;
  c.kind = ContainerKind::Button;
  c.pictures.push_back(solid(16, 16, 90, 160, 220));
  for (uint32_t i = 0; i < BUTTON_MIN_OFFSETS; ++i) c.entries.push_back(0);
  return c;
}

// Pelko.kr: two pictures per motion; lengths: woken 10, charm 6, drink 8,
// weak 4, cheer 14, praise 6, sleep 4, study 8, training 8, idle 4.
Container creatureFile() {
  Container c;
  c.kind = ContainerKind::Creature;
  c.stamp = {'L', 'I', 'F', 'E'};
  const int lengths[MOTION_COUNT] = {10, 6, 8, 4, 14, 6, 4, 8, 8, 4};
  const uint32_t perForm = 2 * MOTION_COUNT;
  for (int m = 0; m < MOTION_COUNT; ++m) {
    krtools::MotionEntry& e = c.motions[size_t(m)];
    // Counted from the start of a form's block: motion 3 owns pictures 6 and 7 of every form.
    e.firstPicture = uint32_t(2 * m);
    e.pictureCount = 2;
    // One frame per tick of the motion's length, switching between its two pictures: 0, 1, 0, 1.
    for (int t = 0; t < lengths[m]; ++t) e.frames.push_back(uint8_t(t % 2));
  }
  c.pictures.push_back(solid(40, 40, 230, 120, 40));
  c.pictures.push_back(solid(40, 40, 40, 120, 230));
  for (uint32_t f = 0; f < uint32_t(FORM_BLOCKS); ++f) {
    for (uint32_t k = 0; k < perForm; ++k) c.entries.push_back(k % 2);
  }
  // These must follow all the form blocks, since entries are told apart only by position.
  for (int f = 0; f < FORM_BLOCKS; ++f) c.entries.push_back(0);  // portraits
  for (int f = 0; f < 25; ++f) c.formNames.push_back("form" + std::to_string(f));
  for (int i = 0; i < 288; ++i) c.speech.push_back("line" + std::to_string(i));
  for (int i = 0; i < 192; ++i) c.letters.push_back("letter" + std::to_string(i));
  return c;
}

// Returns 0 without touching the file when validation reports anything.
int write(const Container& c, const std::string& path) {
  if (!krtools::validateContainer(c).empty()) return 0;
  return krtools::writeFileBytes(path, krtools::encodeContainer(c)) ? 1 : 0;
}

}  // namespace

int writeFixtureData(const std::string& folder) {
  return write(frameFile(), folder + "/Frame.kr") && write(buttonFile(), folder + "/Button.kr") &&
         write(creatureFile(), folder + "/Pelko.kr");
}
