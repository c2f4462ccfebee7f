/*
 * Turns the krtools containers into bytes and back, and reads and writes whole files. Encoding
 * lays out header, offset table, tables of the kind and picture records in one pass, then patches
 * the table once the record positions are known. Decoding walks the same layout through a single
 * ByteReader, so the order of its reads is the file format, and each size is checked before
 * anything is allocated or indexed by it. The public decode functions differ only in how they
 * settle the container's kind before sharing one decoder. A failure returns false with a text in
 * error and, where asked for, a Refusal.
 */
#include "tools/container_codec.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "tools/core/le_bytes.h"

namespace krtools {

namespace {

// Encoder and decoder both take the row length from here, so their padding agrees.
size_t rowBytes(int width) { return recordRowBytes(width); }

// Only for kinds that carry a type tag. Callers deal with Creature first, because its four bytes
// there are the data stamp, and four bytes are read from the result.
const char* tagOf(ContainerKind kind) {
  return kind == ContainerKind::Frame ? FRAME_TYPE_TAG : kind == ContainerKind::Button ? BUTTON_TYPE_TAG : "";
}

// Keeps the refusal's reason where the caller asked for it; returns false.
bool refuse(Refusal* reason, Refusal why) {
  if (reason) *reason = why;
  return false;
}

// Writes exactly count fields whatever the vector holds: missing texts become empty fields and
// surplus ones are left out, so that everything after them stays at its fixed distance.
void writeTexts(ByteWriter& w, const std::vector<std::string>& texts, size_t count, size_t field) {
  for (size_t i = 0; i < count; ++i) w.fixedText(i < texts.size() ? texts[i] : "", field);
}

// Consumes the whole field even when the text ends early, which keeps the reader aligned on the
// next one. Without a NUL the result is field bytes long, the sign namesEnded looks for.
std::string readText(ByteReader& r, size_t field) {
  std::vector<char> buf(field, 0);
  r.raw(buf.data(), field);
  size_t len = 0;
  while (len < field && buf[len] != 0) ++len;
  return std::string(buf.data(), len);
}

}  // namespace

// Appends one record to out and leaves what is already there, so encodeContainer can collect all
// records in one buffer. The image must hold width * height pixels, one byte each.
void encodePicture(const IndexedImage& image, std::vector<uint8_t>& out) {
  ByteWriter w;
  size_t row = rowBytes(image.width);
  w.u32(0);
  w.u32(uint32_t(row * size_t(image.height)));
  w.i32(image.width);
  w.i32(image.height);
  for (const Rgb& c : image.palette) {
    w.u8(c.b);
    w.u8(c.g);
    w.u8(c.r);
    w.u8(0);
  }
  // Rows are stored bottom row first, each padded with zeros to the row length; decodePicture
  // turns them back.
  for (int y = image.height - 1; y >= 0; --y) {
    w.raw(image.pixels.data() + size_t(y) * image.width, size_t(image.width));
    w.zeros(row - size_t(image.width));
  }
  out.insert(out.end(), w.bytes().begin(), w.bytes().end());
}

std::vector<uint8_t> encodeContainer(const Container& c) {
  ByteWriter w;
  w.raw(CONTAINER_MAGIC, 4);
  if (c.kind == ContainerKind::Creature)
    w.raw(c.stamp.data(), 4);
  else
    w.raw(tagOf(c.kind), 4);
  w.u32(uint32_t(c.entries.size()));
  size_t table = w.size();
  // Room for the offsets, which are unknown until every table before the records has been written.
  w.zeros(4 * c.entries.size());
  if (c.kind == ContainerKind::Frame) {
    w.raw(c.gap.data(), CONTAINER_GAP_BYTES);
    for (const Rgb& col : c.skinColours) {
      w.u8(col.r);
      w.u8(col.g);
      w.u8(col.b);
    }
  } else if (c.kind == ContainerKind::Creature) {
    w.raw(c.gap.data(), CONTAINER_GAP_BYTES);
    writeTexts(w, c.formNames, FORM_NAME_COUNT, FORM_NAME_BYTES);
    // The headers of all motions come first and the frames of all motions after them;
    // decodeMotions depends on this order.
    for (const MotionEntry& m : c.motions) {
      w.u32(m.firstPicture);
      w.u32(m.pictureCount);
      w.u32(uint32_t(m.frames.size()));
    }
    for (const MotionEntry& m : c.motions) w.raw(m.frames.data(), m.frames.size());
    writeTexts(w, c.speech, SPEECH_LINE_COUNT, TEXT_LINE_BYTES);
    writeTexts(w, c.letters, LETTER_LINE_COUNT, TEXT_LINE_BYTES);
  }
  // Records are gathered apart while w stands still, so w.size() is where the first will land. If
  // w holds 1000 bytes and the first record takes 300, the offsets are 1000 and 1300. Nothing may
  // be added to w between here and the records.
  std::vector<uint32_t> offsets;
  std::vector<uint8_t> records;
  for (const IndexedImage& p : c.pictures) {
    offsets.push_back(uint32_t(w.size() + records.size()));
    encodePicture(p, records);
  }
  // Entries that share a picture get the same offset. An index past the pictures, NO_PICTURE
  // included, is written as offset 0.
  for (size_t i = 0; i < c.entries.size(); ++i)
    w.patchU32(table + 4 * i, c.entries[i] < offsets.size() ? offsets[c.entries[i]] : 0);
  w.raw(records.data(), records.size());
  return w.bytes();
}

bool decodePicture(const std::vector<uint8_t>& bytes, uint32_t offset, IndexedImage& image,
                   std::string& error, Refusal* reason) {
  // The game's picture reader makes the same checks in the same order.
  std::string at = "picture record at " + std::to_string(offset) + ": ";
  // The offset is compared first because the unsigned subtraction would wrap for an offset past
  // the end.
  if (offset > bytes.size() || bytes.size() - offset < PICTURE_RECORD_HEADER_BYTES) {
    error = "picture record at " + std::to_string(offset) + " lies outside the file";
    return refuse(reason, Refusal::RECORD_CUT);
  }
  ByteReader r(bytes);
  r.seek(offset);
  // The first word of a record is skipped; encodePicture writes 0 there.
  r.u32();
  uint32_t s = r.u32();
  int32_t width = r.i32();
  int32_t height = r.i32();
  // Rejecting sides below 1 here is what makes the casts to size_t below valid.
  if (width < 1 || height < 1 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
    error = at + "size " + std::to_string(width) + " x " + std::to_string(height) + " is not 1..4096";
    return refuse(reason, Refusal::BAD_SIDE);
  }
  size_t row = rowBytes(width);
  // Only too small a count is refused. A larger one passes, and the bytes beyond the rows are not
  // used.
  if (s < row * size_t(height)) {
    error = at + "pixel count " + std::to_string(s) + " is smaller than its rows need";
    return refuse(reason, Refusal::PIXEL_COUNT_SHORT);
  }
  // The first check covered the header alone, so a bad side or pixel count is reported ahead of a
  // cut colour table. This check also keeps the next subtraction from wrapping.
  if (bytes.size() - offset < PICTURE_RECORD_FIXED_BYTES) {
    error = at + "the colour table runs past the end of the file";
    return refuse(reason, Refusal::RECORD_CUT);
  }
  if (bytes.size() - offset - PICTURE_RECORD_FIXED_BYTES < s) {
    error = at + "pixel data runs past the end of the file";
    return refuse(reason, Refusal::PIXELS_PAST_END);
  }
  // The image is first touched here, after the last refusal, so a refused record leaves the
  // caller's image as it was.
  image.width = width;
  image.height = height;
  image.paletteSize = 256;
  for (Rgb& c : image.palette) {
    c.b = r.u8();
    c.g = r.u8();
    c.r = r.u8();
    r.u8();
  }
  image.pixels.assign(size_t(width) * height, 0);
  const uint8_t* data = bytes.data() + offset + PICTURE_RECORD_FIXED_BYTES;
  // Row 0 in the file is the bottom of the picture: with height 3, file rows 0, 1, 2 go to image
  // rows 2, 1, 0. The padding at the end of each row is skipped.
  for (int y = 0; y < height; ++y)
    std::memcpy(image.pixels.data() + size_t(height - 1 - y) * width, data + row * y, size_t(width));
  // Trim the palette to what is used or non-black, so that PNGs stay small.
  int used = 1;
  for (uint8_t p : image.pixels)
    if (p + 1 > used) used = p + 1;
  // Looks down from the top for a colour beyond the highest index in use. If the pixels reach
  // index 5, used is 6; a non-black colour at index 9 raises it to 10, so unused colours survive
  // as well.
  for (int i = 255; i >= used; --i) {
    if (!(image.palette[i] == Rgb{})) {
      used = i + 1;
      break;
    }
  }
  image.paletteSize = used;
  if (reason) *reason = Refusal::NONE;
  return true;
}

namespace {

// Reads a text of `field` bytes when the whole field is there, else gives an
// empty text (as the game does with a letter the file lacks).
std::string readTextIfThere(ByteReader& r, size_t field) {
  // A field that is only partly there is not read and the reader stays put, so every later letter
  // comes out empty too.
  if (r.size() - r.position() < field) return "";
  return readText(r, field);
}

// readText returns a full-length text only when it met no NUL, so the size alone tells.
bool namesEnded(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (name.size() == size_t(FORM_NAME_BYTES)) return false;
  return true;
}

// Reads the motion headers and frames as the game does: each motion's header
// is checked, then its frames read and checked, before the next motion's.
bool decodeMotions(ByteReader& r, Container& c, uint32_t perForm, std::string& error, Refusal* reason) {
  // The lengths stay here until the frames are read, since a MotionEntry keeps its length only as
  // the size of frames.
  uint32_t lengths[MOTION_COUNT];
  for (int m = 0; m < MOTION_COUNT; ++m) {
    c.motions[size_t(m)].firstPicture = r.u32();
    c.motions[size_t(m)].pictureCount = r.u32();
    lengths[m] = r.u32();
  }
  if (!r.ok()) {
    error = "the file ends inside its motion table";
    return refuse(reason, Refusal::TABLES_CUT);
  }
  for (int m = 0; m < MOTION_COUNT; ++m) {
    MotionEntry& e = c.motions[size_t(m)];
    std::string at = "motion " + std::to_string(m) + ": ";
    if (e.pictureCount < 1 || e.pictureCount > uint32_t(MAX_MOTION_PICTURES)) {
      error = at + "picture count " + std::to_string(e.pictureCount) + " is not 1..4";
      return refuse(reason, Refusal::MOTION_PICTURE_COUNT);
    }
    if (lengths[m] == 0) {
      error = at + "length 0";
      return refuse(reason, Refusal::MOTION_LENGTH);
    }
    // Summed in 64 bits because a firstPicture of 0xFFFFFFFF plus 1 would wrap to 0 and pass. With
    // 10 pictures per form, first 8 and count 2 fits, count 3 does not.
    if (uint64_t(e.firstPicture) + e.pictureCount > perForm) {
      error = at + "pictures " + std::to_string(e.firstPicture) + ".." +
              std::to_string(uint64_t(e.firstPicture) + e.pictureCount - 1) + " lie outside a form's " +
              std::to_string(perForm) + " pictures";
      return refuse(reason, Refusal::MOTION_OUTSIDE_FORM);
    }
    // Must come before the assign below, or a damaged length could ask for gigabytes.
    if (r.size() - r.position() < lengths[m]) {
      error = at + "length " + std::to_string(lengths[m]) + " runs past the end of the file";
      return refuse(reason, Refusal::FRAMES_PAST_END);
    }
    e.frames.assign(lengths[m], 0);
    r.raw(e.frames.data(), e.frames.size());
    for (uint8_t f : e.frames) {
      // Frames count pictures from 0 within the motion, so a count of 3 allows 0, 1 and 2.
      if (f >= e.pictureCount) {
        error = at + "a frame shows picture " + std::to_string(f) + " of " + std::to_string(e.pictureCount);
        return refuse(reason, Refusal::FRAME_PAST_COUNT);
      }
    }
  }
  return true;
}

}  // namespace

// For a creature, each form block accounts for its motion pictures plus one portrait: with three
// pictures per form, four entries a block. The result never exceeds the entries present. Damage
// past it does not make decode refuse the file.
uint32_t entriesReadByGame(ContainerKind kind, uint32_t entries) {
  if (kind == ContainerKind::Frame) return FRAME_MIN_OFFSETS;
  if (kind == ContainerKind::Button) return BUTTON_MIN_OFFSETS;
  uint64_t used = uint64_t(FORM_BLOCKS) * (picturesPerFormOf(entries) + 1);
  return uint32_t(used < entries ? used : entries);
}

namespace {

// The checks of the game's readers, in their order, so that the tools refuse
// exactly what the game refuses and read what it reads. byTag: a "KFRM" or
// "KBTN" tag chooses the kind; else the file is read as `kind` only.
bool decode(const std::vector<uint8_t>& bytes, ContainerKind kind, bool byTag, Container& c,
            std::string& error, Refusal* reason) {
  // The caller's container is emptied at once, so after a refusal it holds only what was read up
  // to that point.
  c = Container{};
  ByteReader r(bytes);
  char magic[4] = {}, tag[4] = {};
  r.raw(magic, 4);
  r.raw(tag, 4);
  if (!r.ok() || std::memcmp(magic, CONTAINER_MAGIC, 4) != 0) {
    error = "not a container: the magic \"KRBM\" is missing";
    return refuse(reason, Refusal::BAD_MAGIC);
  }
  // With byTag a known tag overrides the kind passed in. Otherwise Frame and Button must match
  // their own tag, while Creature accepts any four bytes, as they are its stamp.
  if (byTag && std::memcmp(tag, FRAME_TYPE_TAG, 4) == 0)
    kind = ContainerKind::Frame;
  else if (byTag && std::memcmp(tag, BUTTON_TYPE_TAG, 4) == 0)
    kind = ContainerKind::Button;
  else if (kind != ContainerKind::Creature && std::memcmp(tag, tagOf(kind), 4) != 0) {
    error = std::string("the type tag is not \"") + tagOf(kind) + "\"";
    return refuse(reason, Refusal::BAD_TYPE_TAG);
  }
  c.kind = kind;
  if (kind == ContainerKind::Creature) std::memcpy(c.stamp.data(), tag, 4);
  uint32_t n = r.u32();
  if (!r.ok()) {
    error = "the offset table runs past the end of the file";
    return refuse(reason, Refusal::TABLE_PAST_END);
  }
  uint32_t need = kind == ContainerKind::Frame    ? FRAME_MIN_OFFSETS
                  : kind == ContainerKind::Button ? BUTTON_MIN_OFFSETS
                                                  : CREATURE_MIN_OFFSETS;
  if (n < need) {
    error = "too few picture entries (" + std::to_string(n) + ", at least " + std::to_string(need) + ")";
    return refuse(reason, Refusal::TOO_FEW_ENTRIES);
  }
  // Done in 64 bits, since 0x40000000 entries times 4 would wrap to 0, and done before the vector
  // is sized, so the file's own length bounds the allocation.
  if (uint64_t(n) * 4 > r.size() - r.position()) {
    error = "the offset table runs past the end of the file";
    return refuse(reason, Refusal::TABLE_PAST_END);
  }
  std::vector<uint32_t> offsets(n);
  for (uint32_t& o : offsets) o = r.u32();
  uint32_t perForm = picturesPerFormOf(n);
  if (kind == ContainerKind::Frame) {
    r.raw(c.gap.data(), CONTAINER_GAP_BYTES);
    for (Rgb& col : c.skinColours) {
      col.r = r.u8();
      col.g = r.u8();
      col.b = r.u8();
    }
    if (!r.ok()) {
      error = "the file ends inside its tables";
      return refuse(reason, Refusal::TABLES_CUT);
    }
  } else if (kind == ContainerKind::Creature) {
    r.raw(c.gap.data(), CONTAINER_GAP_BYTES);
    for (int i = 0; i < FORM_NAME_COUNT; ++i) c.formNames.push_back(readText(r, FORM_NAME_BYTES));
    if (!r.ok()) {
      error = "the file ends inside its tables";
      return refuse(reason, Refusal::TABLES_CUT);
    }
    if (!namesEnded(c.formNames)) {
      for (size_t i = 0; i < c.formNames.size(); ++i)
        if (c.formNames[i].size() == size_t(FORM_NAME_BYTES))
          error = "form name " + std::to_string(i) + " has no NUL within its 25 bytes";
      return refuse(reason, Refusal::FORM_NAME_UNENDED);
    }
    if (!decodeMotions(r, c, perForm, error, reason)) return false;
    for (int i = 0; i < SPEECH_LINE_COUNT; ++i) c.speech.push_back(readText(r, TEXT_LINE_BYTES));
    if (!r.ok()) {
      error = "the file ends inside its tables";
      return refuse(reason, Refusal::TABLES_CUT);
    }
    // The game reads a letter only when it shows one; a letter the file
    // lacks shows empty.
    for (int i = 0; i < LETTER_LINE_COUNT; ++i) c.letters.push_back(readTextIfThere(r, TEXT_LINE_BYTES));
  }
  const uint32_t used = entriesReadByGame(kind, n);
  // All offsets in use are checked before any picture is decoded, so an offset outside the file is
  // reported ahead of a damaged picture in an earlier entry.
  for (uint32_t i = 0; i < used; ++i) {
    if (bytes.size() < PICTURE_RECORD_FIXED_BYTES || offsets[i] > bytes.size() - PICTURE_RECORD_FIXED_BYTES) {
      error = "entry " + std::to_string(i) + ": picture record at " + std::to_string(offsets[i]) +
              " lies outside the file";
      return refuse(reason, Refusal::OFFSET_OUTSIDE);
    }
  }
  // Maps a file offset to its index in c.pictures, so that entries sharing a record share one
  // picture. Offsets A, B, A give two pictures and the entries 0, 1, 0.
  std::map<uint32_t, uint32_t> known;
  for (uint32_t i = 0; i < n; ++i) {
    auto it = known.find(offsets[i]);
    if (it != known.end()) {
      c.entries.push_back(it->second);
      continue;
    }
    IndexedImage image;
    std::string why;
    // The record's own Refusal is not asked for: the caller gets PICTURE_REFUSED, and the detail
    // only in the text.
    if (!decodePicture(bytes, offsets[i], image, why)) {
      // An entry the game never reads may hold anything.
      if (i >= used) {
        c.entries.push_back(NO_PICTURE);
        continue;
      }
      error = "entry " + std::to_string(i) + ": " + why;
      return refuse(reason, Refusal::PICTURE_REFUSED);
    }
    known[offsets[i]] = uint32_t(c.pictures.size());
    c.entries.push_back(uint32_t(c.pictures.size()));
    c.pictures.push_back(std::move(image));
  }
  if (reason) *reason = Refusal::NONE;
  return true;
}

}  // namespace

// The kind given counts only when the file has neither known tag.
bool decodeContainer(const std::vector<uint8_t>& bytes, ContainerKind kind, Container& c, std::string& error,
                     Refusal* reason) {
  return decode(bytes, kind, true, c, error, reason);
}

// The kind given is binding: a Frame file read as Button is refused for its tag, and read as
// Creature has its tag taken for the stamp.
bool decodeContainerAs(const std::vector<uint8_t>& bytes, ContainerKind kind, Container& c,
                       std::string& error, Refusal* reason) {
  return decode(bytes, kind, false, c, error, reason);
}

// Compares the bare file name, after the last slash of either sort, and exactly, case included. On
// false, kind is left unchanged, which decodeContainerFile relies on for its default.
bool gameFileKind(const std::string& path, ContainerKind& kind) {
  size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name == "Frame.kr")
    kind = ContainerKind::Frame;
  else if (name == "Button.kr")
    kind = ContainerKind::Button;
  else if (name == "Pelko.kr")
    kind = ContainerKind::Creature;
  else
    return false;
  return true;
}

// One of the game's file names fixes the kind. Under any other name the tag decides, and a file
// with no known tag is read as a creature.
bool decodeContainerFile(const std::string& path, const std::vector<uint8_t>& bytes, Container& c,
                         std::string& error, Refusal* reason) {
  ContainerKind kind = ContainerKind::Creature;
  if (gameFileKind(path, kind)) return decodeContainerAs(bytes, kind, c, error, reason);
  return decodeContainer(bytes, kind, c, error, reason);
}

// If the file can't be opened, bytes keeps its old content; after a read error it holds the part
// read so far.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  uint8_t buf[65536];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts because buffered bytes may reach the disk, and fail, only then. A failed write
  // can leave a partial file behind.
  ok = fclose(f) == 0 && ok;
  return ok;
}

}  // namespace krtools
