// The three data containers in memory: Frame.kr (the skin), Button.kr (the
// main window's buttons) and Pelko.kr (the creature). The packer builds one
// from a manifest and encodes it; the dumper decodes one and writes its
// manifest back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "media/container_format.h"
#include "tools/core/indexed_png.h"

namespace krtools {

enum class ContainerKind { Frame, Button, Creature };

// The format's numbers are the game's own (media/container_format.h). The
// packer asks of a creature container one picture per form besides the
// portraits, which its motions need.
constexpr uint32_t CREATURE_MIN_ENTRIES = CREATURE_MIN_OFFSETS + FORM_BLOCKS;

// An entry, past those the game reads, whose picture record is damaged.
constexpr uint32_t NO_PICTURE = 0xFFFFFFFFu;

struct MotionEntry {
  uint32_t firstPicture = 0;
  uint32_t pictureCount = 0;
  std::vector<uint8_t> frames;  // its size is the motion's length
};

struct Container {
  ContainerKind kind = ContainerKind::Frame;
  std::array<uint8_t, 4> stamp{};      // Pelko.kr: the data stamp
  std::array<uint8_t, 8> gap{};        // the 8 bytes after the offsets (Frame, Pelko)
  std::vector<IndexedImage> pictures;  // distinct picture records, in file order
  std::vector<uint32_t> entries;       // offset table: entry -> index into pictures, or NO_PICTURE
  std::array<Rgb, 8> skinColours{};    // Frame.kr
  // Pelko.kr texts, Shift-JIS, without the NUL padding of their fields.
  std::vector<std::string> formNames;  // 25
  std::vector<std::string> speech;     // 288
  std::vector<std::string> letters;    // 192
  std::array<MotionEntry, MOTION_COUNT> motions{};
};

// (entries - 24) / 24 for a creature container.
uint32_t picturesPerForm(const Container& c);
const char* kindName(ContainerKind kind);

// Checks everything the game relies on: entry counts, every entry naming a
// picture, picture sizes, motion pictures inside a form's block, frame
// numbers below their motion's picture count, texts within their fields.
// Returns an empty string when sound, else the first fault.
std::string validateContainer(const Container& c);

}  // namespace krtools
