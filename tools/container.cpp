/*
 * Checks a container in memory before it is turned into bytes, and names its kind for messages.
 * The checks run from the whole to the details: entry count, entry targets and picture sizes,
 * then, for a creature container, stamp, motions and texts. The first fault found ends the check,
 * and later steps build on earlier ones, since the motions are measured against a
 * pictures-per-form figure that comes from the entry count.
 */
#include "tools/container.h"

#include <cstring>

#include "tools/text_table.h"

namespace krtools {

uint32_t picturesPerForm(const Container& c) { return picturesPerFormOf(uint32_t(c.entries.size())); }

const char* kindName(ContainerKind kind) {
  switch (kind) {
    case ContainerKind::Frame:
      return "frame";
    case ContainerKind::Button:
      return "button";
    case ContainerKind::Creature:
      return "creature";
  }
  return "?";
}

namespace {

// The number of texts must match exactly, as the file has a fixed number of fields. After that the
// first text that does not fit its field is reported with its index.
std::string checkTexts(const std::vector<std::string>& texts, TextKind kind, const char* what) {
  if (int(texts.size()) != textCount(kind))
    return std::string(what) + ": " + std::to_string(texts.size()) + " entries, " +
           std::to_string(textCount(kind)) + " needed";
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string why = checkTextFits(kind, texts[i]);
    if (!why.empty()) return std::string(what) + " entry " + std::to_string(i) + ": " + why;
  }
  return "";
}

}  // namespace

std::string validateContainer(const Container& c) {
  uint32_t need = c.kind == ContainerKind::Frame    ? FRAME_MIN_OFFSETS
                  : c.kind == ContainerKind::Button ? BUTTON_MIN_OFFSETS
                                                    : CREATURE_MIN_ENTRIES;
  if (c.entries.size() < need)
    return std::to_string(c.entries.size()) + " picture entries; a " + kindName(c.kind) +
           " container needs at least " + std::to_string(need);
  // NO_PICTURE is the largest 32-bit value, so it fails here as well: a container decoded with a
  // damaged unread entry does not pass.
  for (size_t i = 0; i < c.entries.size(); ++i)
    if (c.entries[i] >= c.pictures.size()) return "entry " + std::to_string(i) + " names no picture";
  for (size_t i = 0; i < c.pictures.size(); ++i) {
    const IndexedImage& p = c.pictures[i];
    // encodePicture copies width bytes for each row without a bounds check, so the pixel buffer
    // must hold exactly width x height bytes.
    if (p.width < 1 || p.height < 1 || p.width > MAX_PICTURE_SIDE || p.height > MAX_PICTURE_SIDE ||
        p.pixels.size() != size_t(p.width) * p.height)
      return "picture " + std::to_string(i) + " has a bad size";
  }
  if (c.kind != ContainerKind::Creature) return "";
  // A stamp equal to a type tag would make the file read as that kind.
  for (const char* tag : {FRAME_TYPE_TAG, BUTTON_TYPE_TAG})
    if (std::memcmp(c.stamp.data(), tag, 4) == 0)
      return std::string("the stamp \"") + tag + "\" is another container's type tag";
  uint32_t perForm = picturesPerForm(c);
  for (int m = 0; m < MOTION_COUNT; ++m) {
    const MotionEntry& e = c.motions[size_t(m)];
    std::string at = "motion " + std::to_string(m) + ": ";
    if (e.pictureCount < 1 || e.pictureCount > MAX_MOTION_PICTURES)
      return at + "picture count " + std::to_string(e.pictureCount) + " is not 1..4";
    // Subtracting instead of adding keeps a huge firstPicture from wrapping past the test. With 10
    // pictures per form and firstPicture 8, a count of 2 passes and a count of 3 is refused.
    if (e.firstPicture > perForm || e.pictureCount > perForm - e.firstPicture)
      return at + "pictures " + std::to_string(e.firstPicture) + ".." +
             std::to_string(e.firstPicture + e.pictureCount - 1) + " lie outside a form's " +
             std::to_string(perForm) + " pictures";
    // The number of frames is written as the motion's length, and decoding refuses a length of 0.
    if (e.frames.empty()) return at + "no frames";
    // Frame numbers count from the motion's first picture, so a motion of 3 pictures may use 0, 1
    // and 2.
    for (size_t t = 0; t < e.frames.size(); ++t)
      if (e.frames[t] >= e.pictureCount)
        return at + "frame " + std::to_string(t) + " shows picture " + std::to_string(e.frames[t]) + " of " +
               std::to_string(e.pictureCount);
  }
  std::string why = checkTexts(c.formNames, TextKind::FormName, "form names");
  if (why.empty()) why = checkTexts(c.speech, TextKind::Speech, "speech lines");
  if (why.empty()) why = checkTexts(c.letters, TextKind::Letter, "letters");
  return why;
}

}  // namespace krtools
