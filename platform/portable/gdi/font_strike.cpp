// TrueType embedded bitmaps: the character map of format 4, index subtables
// of formats 1 to 3, glyph images of formats 1, 2, 5, 6 and 7 (byte- or
// bit-aligned, with small, big or shared metrics).
#include "platform/portable/gdi/font_strike.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace portable {
namespace detail {

namespace {

uint32_t be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// pread may return fewer bytes than asked, hence the loop; an error or the end of the file gives
// false. It leaves the descriptor's position alone, so reads need no order between them.
bool readAt(int fd, uint64_t offset, uint8_t* out, size_t count) {
  while (count > 0) {
    ssize_t got = pread(fd, out, count, off_t(offset));
    if (got <= 0) return false;
    out += got;
    count -= size_t(got);
    offset += uint64_t(got);
  }
  return true;
}

constexpr uint32_t MAX_TABLE = 1u << 20;

}  // namespace

// The descriptor stays open for the font's whole life because load reads glyph images from it. It
// is also closed here when open gives up, as the half-built font is already owned.
StrikeFont::~StrikeFont() {
  if (fd_ >= 0) close(fd_);
}

// Keeps the strike's index table and one character map in memory and leaves the glyph images in
// the file. `why` is set before each group of checks, so that a bare null return carries the right
// reason.
std::unique_ptr<StrikeFont> StrikeFont::open(const std::string& path, std::string& why) {
  std::unique_ptr<StrikeFont> font(new StrikeFont());
  font->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (font->fd_ < 0) {
    why = "cannot be opened";
    return nullptr;
  }
  why = "has no bitmap strike";
  uint8_t header[12];
  if (!readAt(font->fd_, 0, header, 12)) return nullptr;
  const uint16_t tables = be16(header + 4);
  std::vector<uint8_t> directory(size_t(tables) * 16);
  if (!readAt(font->fd_, 12, directory.data(), directory.size())) return nullptr;
  uint32_t cmap = 0, cmapSize = 0, eblc = 0, eblcSize = 0;
  for (uint16_t i = 0; i < tables; ++i) {
    // A directory entry is 16 bytes: tag, checksum, offset, length.
    const uint8_t* e = directory.data() + size_t(i) * 16;
    if (std::memcmp(e, "cmap", 4) == 0) cmap = be32(e + 8), cmapSize = be32(e + 12);
    if (std::memcmp(e, "EBLC", 4) == 0) eblc = be32(e + 8), eblcSize = be32(e + 12);
    if (std::memcmp(e, "EBDT", 4) == 0) font->ebdt_ = be32(e + 8), font->ebdtSize_ = be32(e + 12);
  }
  // The smallest usable index table is an 8-byte header and one 48-byte size record. Only the
  // first strike is used.
  if (!eblc || !font->ebdt_ || eblcSize < 8 + 48 || eblcSize > MAX_TABLE) return nullptr;
  font->strike_.resize(eblcSize);
  if (!readAt(font->fd_, eblc, font->strike_.data(), eblcSize) || be32(font->strike_.data() + 4) < 1)
    return nullptr;
  const uint8_t* s = font->strike_.data() + 8;  // the first strike's size record
  font->indexArray_ = be32(s);
  font->indexCount_ = be32(s + 8);
  // Proves that every 8-byte entry of the index array lies inside the table, which load relies on
  // when it reads them unchecked. Subtracting is sound because the first test has run.
  if (font->indexArray_ > eblcSize || uint64_t(font->indexCount_) * 8 > eblcSize - font->indexArray_)
    return nullptr;
  font->ascent_ = int8_t(s[16]);
  // The Unicode map: Windows' (3, 1) or any of the Unicode platform's.
  why = "has no Unicode character map";
  if (!cmap || cmapSize < 4 || cmapSize > MAX_TABLE) return nullptr;
  std::vector<uint8_t> maps(cmapSize);
  if (!readAt(font->fd_, cmap, maps.data(), cmapSize)) return nullptr;
  // 0 can stand for "none", since the table's own header lies there. The loop does not stop at a
  // match, so the last format 4 map that qualifies is taken.
  uint32_t chosen = 0;
  for (uint16_t i = 0, n = be16(maps.data() + 2); i < n && 4 + size_t(i) * 8 + 8 <= cmapSize; ++i) {
    const uint8_t* r = maps.data() + 4 + size_t(i) * 8;
    uint16_t platform = be16(r), encoding = be16(r + 2);
    uint32_t at = be32(r + 4);
    if (!(platform == 0 || (platform == 3 && encoding == 1)) || at + 4 > cmapSize) continue;
    if (be16(maps.data() + at) != 4) continue;
    chosen = at;
  }
  if (!chosen) return nullptr;
  uint32_t length = be16(maps.data() + chosen + 2);
  if (length < 16 || chosen + length > cmapSize) return nullptr;
  font->cmap_.assign(maps.begin() + chosen, maps.begin() + chosen + length);
  return font;
}

// Looks a character up in the segments of the format 4 map, sorted by their end codes; 0 means no
// glyph.
uint32_t StrikeFont::glyphIndex(uint32_t unicode) const {
  if (unicode > 0xFFFF) return 0;
  const uint8_t* t = cmap_.data();
  const size_t size = cmap_.size();
  const uint32_t segments = be16(t + 6) / 2;
  // Four parallel arrays of 16-bit values, with two bytes of padding after the first. Three
  // segments put them at 14, 22, 28 and 34, and the map must then hold 40 bytes.
  const size_t ends = 14, starts = ends + size_t(segments) * 2 + 2, deltas = starts + size_t(segments) * 2,
               ranges = deltas + size_t(segments) * 2;
  if (ranges + size_t(segments) * 2 > size) return 0;
  uint32_t lo = 0, hi = segments;
  while (lo < hi) {  // the first segment that ends at or after the character
    uint32_t mid = (lo + hi) / 2;
    if (be16(t + ends + mid * 2) < unicode)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == segments) return 0;
  const uint16_t start = be16(t + starts + lo * 2), delta = be16(t + deltas + lo * 2),
                 range = be16(t + ranges + lo * 2);
  // The character falls in the gap before the segment that was found.
  if (unicode < start) return 0;
  // The delta is added modulo 65536: 0x3042 with delta 0xD000 is glyph 0x0042.
  if (range == 0) return uint16_t(unicode + delta);
  // A non-zero range offset counts from its own slot in the array. With the array at 34, segment
  // 1, offset 4 and the third character of the segment, the glyph is at 34 + 2 + 4 + 4 = 44.
  const size_t at = ranges + lo * 2 + range + (unicode - start) * 2;
  if (at + 2 > size) return 0;
  const uint16_t glyph = be16(t + at);
  return glyph ? uint16_t(glyph + delta) : 0;
}

// The first index range that holds the glyph decides: if its subtable or image is unusable the
// load fails, and no later range is tried.
bool StrikeFont::load(uint32_t index, FontGlyph& glyph) const {
  const uint8_t* e = strike_.data();
  const size_t size = strike_.size();
  for (uint32_t i = 0; i < indexCount_; ++i) {
    const uint8_t* a = e + indexArray_ + size_t(i) * 8;
    const uint16_t first = be16(a), last = be16(a + 2);
    if (index < first || index > last) continue;
    // Subtable offsets count from the index array, not from the start of the table.
    const size_t h = size_t(indexArray_) + be32(a + 4);
    if (h + 8 > size) return false;
    const uint16_t indexFormat = be16(e + h), imageFormat = be16(e + h + 2);
    const uint32_t imageData = be32(e + h + 4), k = index - first;
    uint32_t offset = 0, length = 0;
    const uint8_t* shared = nullptr;  // the big metrics every glyph of the range shares
    if (indexFormat == 1 || indexFormat == 3) {
      // These formats list where each image starts, in 32 or 16 bits, and the next entry tells
      // where it ends. Starts 0, 8, 16 give glyph 1 the 8 bytes from 8; equal neighbours mean
      // there is no image.
      const size_t step = indexFormat == 1 ? 4 : 2, at = h + 8 + size_t(k) * step;
      if (at + 2 * step > size) return false;
      uint32_t from = step == 4 ? be32(e + at) : be16(e + at),
               to = step == 4 ? be32(e + at + 4) : be16(e + at + 2);
      if (to <= from) return false;
      offset = imageData + from;
      length = to - from;
    } else if (indexFormat == 2) {
      if (h + 20 > size) return false;
      // All images have one size, so with a length of 8 the fourth glyph starts 24 bytes in.
      length = be32(e + h + 8);
      shared = e + h + 12;
      offset = imageData + k * length;
    } else {
      return false;
    }
    // The upper limit is the size of the buffer below. The sum is made in 64 bits so that it
    // cannot wrap past the test.
    if (length == 0 || length > 4096 || uint64_t(offset) + length > ebdtSize_) return false;
    uint8_t data[4096];
    if (!readAt(fd_, uint64_t(ebdt_) + offset, data, length)) return false;
    const uint8_t* metrics = shared;
    size_t bitsAt = 0;
    bool byteAligned = false;
    switch (imageFormat) {
      case 1:
      case 2:
        // Small metrics take 5 bytes ahead of the pixels: rows, width, left, top and an advance
        // that is not used.
        if (length < 5) return false;
        glyph.rows = data[0], glyph.width = data[1], glyph.left = int8_t(data[2]),
        glyph.top = int8_t(data[3]);
        bitsAt = 5;
        byteAligned = imageFormat == 1;
        break;
      case 5:
        // This image format is pixels alone, so its metrics must come from the index subtable.
        if (!metrics) return false;
        break;
      case 6:
      case 7:
        if (length < 8) return false;
        metrics = data;
        bitsAt = 8;
        byteAligned = imageFormat == 6;
        break;
      default:
        return false;
    }
    if (metrics)
      glyph.rows = metrics[0], glyph.width = metrics[1], glyph.left = int8_t(metrics[2]),
      glyph.top = int8_t(metrics[3]);
    // Byte-aligned rows start on a new byte; otherwise they follow without a gap. At width 5, the
    // second row starts at bit 8 or at bit 5.
    const size_t pitchBits = byteAligned ? size_t((glyph.width + 7) / 8 * 8) : size_t(glyph.width);
    // Keeps the loop below within the bytes read: 7 by 7 bit-aligned pixels are 49 bits and need 7
    // bytes after the metrics.
    if (bitsAt + (pitchBits * size_t(glyph.rows) + 7) / 8 > length) return false;
    glyph.bits.assign(size_t(glyph.width) * size_t(glyph.rows), 0);
    for (int y = 0; y < glyph.rows; ++y)
      for (int x = 0; x < glyph.width; ++x) {
        size_t bit = size_t(y) * pitchBits + size_t(x);
        glyph.bits[size_t(y) * size_t(glyph.width) + size_t(x)] =
            (data[bitsAt + bit / 8] >> (7 - bit % 8)) & 1;
      }
    return true;
  }
  return false;
}

}  // namespace detail
}  // namespace portable
