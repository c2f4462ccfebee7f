// PCF fonts read front to back: a gzip-compressed file cannot be read at an
// offset without inflating everything before it, so each pass visits the
// tables it needs in the order they lie in the file.
#include "platform/portable/gdi/font_pcf.h"

#include <algorithm>
#include <cstring>

#include "platform/portable/gdi/forward_file.h"

namespace portable {
namespace detail {

namespace {

constexpr uint32_t PROPERTIES = 1, ACCELERATORS = 2, METRICS = 4, BITMAPS = 8, ENCODINGS = 32,
                   BDF_ACCELERATORS = 256;
constexpr uint32_t COMPRESSED_METRICS = 0x100;
// These bounds are checked before a count from the file sizes a buffer or a loop. Too many tables,
// properties or string bytes refuse the font, while a glyph count above MAX_GLYPHS is cut down to
// it.
constexpr uint32_t MAX_TABLES = 64, MAX_GLYPHS = 65536, MAX_PROPERTIES = 4096, MAX_STRINGS = 1u << 20;
// No glyph the game draws comes near this; a larger one is a damaged file's.
constexpr int MAX_GLYPH_SIDE = 1024;
// A font whose glyphs' metrics or places change more often than this is not
// summarised: its loads read the tables again instead.
constexpr size_t MAX_RUNS = 512;
// Tables shorter than this are read again at each load sooner than a mark
// (inflate's state and window) is kept.
constexpr uint64_t MARK_WORTH = 16 * 1024;

// Bit 2 of a table's format gives the byte order of the numbers that follow it. The format word
// itself is read least significant byte first, since its order cannot be known before it is read.
bool msbFirst(uint32_t format) { return (format & 4) != 0; }
// The table's format with its byte, bit, padding and scan-unit bits taken off.
uint32_t formatKind(uint32_t format) { return format & ~0xFFu; }

uint32_t get32(const uint8_t* p, bool msb) {
  return msb ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
             : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
uint16_t get16(const uint8_t* p, bool msb) { return uint16_t(msb ? p[0] << 8 | p[1] : p[1] << 8 | p[0]); }

bool read32(ForwardFile& f, bool msb, uint32_t& value) {
  uint8_t b[4];
  if (!f.read(b, 4)) return false;
  value = get32(b, msb);
  return true;
}

// One glyph's metrics, as FreeType's PCF reader keeps them: metrics that
// make no bitmap are cleared, so that the glyph draws nothing.
struct Metric {
  int left = 0, right = 0, ascent = 0, descent = 0;
};
// Compressed fields are bytes biased by 0x80, the others signed 16-bit numbers; the advance width
// (byte 2, or bytes 4 and 5) is passed over. The compressed record 80 88 88 87 81 gives left 0,
// right 8, ascent 7, descent 1: a bitmap 8 wide and 8 high.
Metric metricFrom(const uint8_t* p, bool compressed, bool msb) {
  Metric m;
  if (compressed) {
    m = Metric{p[0] - 0x80, p[1] - 0x80, p[3] - 0x80, p[4] - 0x80};
  } else {
    m = Metric{int16_t(get16(p, msb)), int16_t(get16(p + 2, msb)), int16_t(get16(p + 6, msb)),
               int16_t(get16(p + 8, msb))};
  }
  // Past this test width and height both lie in 0..MAX_GLYPH_SIDE, so readGlyphBits can turn them
  // into sizes without a negative or huge value.
  if (m.right < m.left || m.ascent < -m.descent || m.right - m.left > MAX_GLYPH_SIDE ||
      m.ascent + m.descent > MAX_GLYPH_SIDE)
    m = Metric();
  return m;
}

bool operator!=(const Metric& a, const Metric& b) {
  return a.left != b.left || a.right != b.right || a.ascent != b.ascent || a.descent != b.descent;
}

// Swaps nibbles, then pairs, then single bits: 0x01 becomes 0x10, 0x40, 0x80.
uint8_t reversedBits(uint8_t b) {
  b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// Reads the bitmaps of `byOffset` (each glyph's offset in the bitmap data,
// in order, and its slot) from `data` on, in a bitmaps table of `format`.
bool readGlyphBits(ForwardFile& f, const std::vector<std::pair<uint32_t, size_t>>& byOffset,
                   const std::vector<Metric>& metric, std::vector<FontGlyph>& glyphs, uint64_t data,
                   uint32_t format, uint32_t tableSize) {
  const bool msb = msbFirst(format);
  // Both are byte counts of 1, 2, 4 or 8: `pad` is what each row is rounded up to, `unit` the
  // group within which bytes may lie swapped.
  const int pad = 1 << (format & 3), unit = 1 << ((format >> 4) & 3);
  const bool msbBits = (format & 8) != 0;
  std::vector<uint8_t> bytes;
  // The order matters because the file is only read forward; the slot carries each result back to
  // its place in the caller's list.
  for (const auto& [at, slot] : byOffset) {
    const Metric& m = metric[slot];
    FontGlyph& g = glyphs[slot];
    g.left = m.left;
    g.top = m.ascent;
    g.width = m.right - m.left;
    g.rows = m.ascent + m.descent;
    g.bits.assign(size_t(g.width) * size_t(g.rows), 0);
    // A glyph without pixels keeps its metrics but needs no read, so its stored offset is not even
    // looked at.
    if (g.bits.empty()) continue;
    if (at > tableSize || !f.skipTo(data + at)) return false;
    // Whole padding units per row, in bytes: with `pad` 4, a width of 9 gives (9 + 31) / 32 * 4 =
    // 4, and a width of 33 gives 8.
    const size_t pitch = size_t((g.width + pad * 8 - 1) / (pad * 8) * pad);
    bytes.resize(pitch * size_t(g.rows));
    if (!f.read(bytes.data(), bytes.size())) return false;
    // In MSB-first bit order, then in MSB-first byte order within scan
    // units of two or four bytes, over the whole glyph as FreeType does.
    if (!msbBits)
      for (uint8_t& b : bytes) b = reversedBits(b);
    // Bytes need swapping only where byte order and bit order differ. With units of two, A B C D
    // becomes B A D C; a tail shorter than a unit stays as it is.
    if (msb != msbBits && (unit == 2 || unit == 4))
      for (size_t k = 0; k + size_t(unit) <= bytes.size(); k += size_t(unit))
        std::reverse(bytes.begin() + ptrdiff_t(k), bytes.begin() + ptrdiff_t(k) + unit);
    // One byte per pixel from here on, the row padding dropped: column 10 is bit 5 of the row's
    // byte 1.
    for (int y = 0; y < g.rows; ++y) {
      const uint8_t* row = bytes.data() + size_t(y) * pitch;
      for (int x = 0; x < g.width; ++x)
        g.bits[size_t(y) * size_t(g.width) + size_t(x)] = (row[size_t(x) >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  return true;
}

// Reads `count` records of `size` bytes in blocks, handing each to `take`;
// false when the file ends first.
template <class Take>
bool readRecords(ForwardFile& f, uint32_t count, size_t size, Take take) {
  // Only whole records go into a block (819 of 5 bytes, 341 of 12), so none straddles two reads.
  // `take` sees them in ascending order, and may have seen some before a later block fails.
  uint8_t block[4096];
  const uint32_t perBlock = uint32_t(sizeof block / size);
  for (uint32_t done = 0; done < count;) {
    const uint32_t n = std::min(perBlock, count - done);
    if (!f.read(block, n * size)) return false;
    for (uint32_t k = 0; k < n; ++k) take(done + k, block + k * size);
    done += n;
  }
  return true;
}

}  // namespace

// Defined here and not in the header, where ForwardMark is only declared: destroying mark_ needs
// the complete type.
PcfFont::~PcfFont() = default;

// Checks the header, reads the table directory, then visits the needed tables by rising offset.
// What can be summarised is kept for load; a missing or malformed required table gives null. `why`
// has a meaning only when null is returned.
std::unique_ptr<PcfFont> PcfFont::open(const std::string& path, std::string& why) {
  // Restarted when the summary of the glyphs cannot be read: the font may
  // still serve as well as it would without it.
  auto file = std::make_unique<ForwardFile>(path);
  if (!file->ok()) {
    why = "cannot be opened";
    return nullptr;
  }
  // Set ahead of the checks, so that every plain `return nullptr` below carries this reason.
  why = "is no PCF font";
  uint8_t header[8];
  if (!file->read(header, 8) || std::memcmp(header, "\1fcp", 4) != 0) return nullptr;
  uint32_t count = get32(header + 4, false);
  if (count == 0 || count > MAX_TABLES) return nullptr;
  std::unique_ptr<PcfFont> font(new PcfFont());
  font->path_ = path;
  bool hasBdfAccelerators = false;
  int metricsTables = 0, bitmapsTables = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t entry[16];
    if (!file->read(entry, 16)) return nullptr;
    Table t{get32(entry, false), get32(entry + 4, false), get32(entry + 8, false), get32(entry + 12, false)};
    font->tables_.push_back(t);
    hasBdfAccelerators |= t.type == BDF_ACCELERATORS;
    metricsTables += t.type == METRICS;
    bitmapsTables += t.type == BITMAPS;
  }
  // Only this copy is sorted. tables_ keeps the directory's order, in which load takes the first
  // table of each type.
  std::vector<Table> order = font->tables_;
  std::sort(order.begin(), order.end(), [](const Table& a, const Table& b) { return a.offset < b.offset; });
  bool haveAscent = false, haveMetrics = false, haveEncoding = false;
  // Summarised only when the tables are one of each, as a load finds them.
  bool summary = metricsTables == 1 && bitmapsTables == 1, haveRuns = false, havePlaces = false;
  uint32_t bitmapCount = 0;
  // When the file has both kinds, only the BDF accelerators are read and the plain ones are passed
  // over, so the ascent does not depend on which lies first.
  const uint32_t accelerators = hasBdfAccelerators ? BDF_ACCELERATORS : ACCELERATORS;
  for (const Table& t : order) {
    if (t.type == BITMAPS) {
      if (summary && !font->summariseBitmaps(*file, t, bitmapCount)) {
        summary = false;
        // The failed attempt may have run the reader to the end of the file. The tables still to
        // come lie further on, so a new reader can reach them by skipping forward.
        file = std::make_unique<ForwardFile>(path);
      }
      havePlaces = summary;
      continue;
    }
    if (t.type != PROPERTIES && t.type != accelerators && t.type != METRICS && t.type != ENCODINGS) continue;
    uint32_t format = 0;
    if (!file->skipTo(t.offset) || !read32(*file, false, format)) return nullptr;
    const bool msb = msbFirst(format);
    if (t.type == PROPERTIES) {
      uint32_t n = 0, stringSize = 0;
      if (!read32(*file, msb, n) || n > MAX_PROPERTIES) return nullptr;
      // A property takes 9 bytes: name offset (4), string flag (1), value (4). The records are
      // padded to a multiple of four, and as 9n and n leave the same remainder, n = 5 means 45
      // bytes and 3 of padding.
      std::vector<uint8_t> props(size_t(n) * 9);
      if (!file->read(props.data(), props.size())) return nullptr;
      uint8_t pad[4];
      if ((n & 3) && !file->read(pad, 4 - (n & 3))) return nullptr;
      if (!read32(*file, msb, stringSize) || stringSize > t.size || stringSize > MAX_STRINGS) return nullptr;
      // std::string keeps a terminator after its last byte, so a name or value that starts inside
      // the pool always ends, even if the file left out the final zero.
      std::string strings(stringSize, '\0');
      if (!file->read(reinterpret_cast<uint8_t*>(&strings[0]), stringSize)) return nullptr;
      for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* p = props.data() + size_t(i) * 9;
        uint32_t name = get32(p, msb), value = get32(p + 5, msb);
        // Properties whose value is a number (flag 0) are skipped, as are offsets outside the
        // pool; neither refuses the font.
        if (name >= stringSize || !p[4] || value >= stringSize) continue;
        if (std::strcmp(strings.c_str() + name, "CHARSET_REGISTRY") == 0)
          font->registry_ = strings.c_str() + value;
        if (std::strcmp(strings.c_str() + name, "CHARSET_ENCODING") == 0)
          font->charsetEncoding_ = strings.c_str() + value;
      }
    } else if (t.type == accelerators) {
      // Both accepted kinds begin with the same fields, and the ascent follows the eight flag
      // bytes in either.
      if (formatKind(format) != 0 && formatKind(format) != 0x100) return nullptr;
      uint8_t flags[8];
      uint32_t ascent = 0;
      if (!file->read(flags, 8) || !read32(*file, msb, ascent)) return nullptr;
      font->ascent_ = std::clamp(int(int32_t(ascent)), -0x7FFF, 0x7FFF);
      haveAscent = true;
    } else if (t.type == METRICS) {
      uint8_t n[4];
      bool compressed = formatKind(format) == COMPRESSED_METRICS;
      if (formatKind(format) != 0 && !compressed) return nullptr;
      if (!file->read(n, compressed ? 2 : 4)) return nullptr;
      // Must be set before summariseMetrics, which reads this many records from where the file now
      // stands, just past the count.
      font->glyphCount_ = std::min(compressed ? get16(n, msb) : get32(n, msb), MAX_GLYPHS);
      haveMetrics = font->glyphCount_ > 0;
      if (summary && !font->summariseMetrics(*file, compressed, msb)) {
        summary = false;
        file = std::make_unique<ForwardFile>(path);
      }
      haveRuns = summary;
    } else {
      if (formatKind(format) != 0) return nullptr;
      uint8_t range[10];
      if (!file->read(range, 10)) return nullptr;
      // The column range (low byte of a code) comes before the row range (high byte). Both are
      // inclusive and held to 0..255, so the table has at most 65536 entries; columns 33 to 126 in
      // the single row 0 make 94.
      font->firstCol_ = int16_t(get16(range, msb));
      font->lastCol_ = int16_t(get16(range + 2, msb));
      font->firstRow_ = int16_t(get16(range + 4, msb));
      font->lastRow_ = int16_t(get16(range + 6, msb));
      if (font->firstCol_ < 0 || font->firstCol_ > font->lastCol_ || font->lastCol_ > 0xFF ||
          font->firstRow_ < 0 || font->firstRow_ > font->lastRow_ || font->lastRow_ > 0xFF)
        return nullptr;
      size_t n = size_t(font->lastCol_ - font->firstCol_ + 1) * size_t(font->lastRow_ - font->firstRow_ + 1);
      std::vector<uint8_t> raw(n * 2);
      if (!file->read(raw.data(), raw.size())) return nullptr;
      font->encoding_.resize(n);
      for (size_t i = 0; i < n; ++i) {
        // 0xFFFF marks a code without a glyph. Storing index + 1 frees 0 for that meaning, and the
        // highest real index, 0xFFFE, still fits in 16 bits.
        uint16_t glyph = get16(raw.data() + 2 * i, msb);
        font->encoding_[i] = glyph == 0xFFFF ? 0 : uint16_t(glyph + 1);
      }
      haveEncoding = true;
    }
  }
  // Properties are not required: without them the registry and charset encoding stay empty.
  if (!haveAscent || !haveMetrics || !haveEncoding) return nullptr;
  // The counts must agree because load looks each glyph up in both run lists; a shorter list of
  // places would give it an invented offset.
  font->summarised_ = summary && haveRuns && havePlaces && bitmapCount == font->glyphCount_;
  if (!font->summarised_) {
    font->metricRuns_ = {};
    font->placeRuns_ = {};
    font->mark_.reset();
  }
  // Glyphs the metrics table does not reach are no glyphs.
  for (uint16_t& e : font->encoding_)
    if (e > font->glyphCount_) e = 0;
  return font;
}

// Collapses neighbouring glyphs with equal metrics into one run. If glyphs 0 to 99 are alike and
// 100 is wider, two runs result, starting at 0 and 100. A change that would need more than
// MAX_RUNS makes it fail, and open drops the summary.
bool PcfFont::summariseMetrics(ForwardFile& f, bool compressed, bool msb) {
  const size_t size = compressed ? 5 : 12;
  bool fits = true;
  bool read = readRecords(f, glyphCount_, size, [&](uint32_t glyph, const uint8_t* record) {
    const Metric m = metricFrom(record, compressed, msb);
    if (!metricRuns_.empty()) {
      const MetricRun& last = metricRuns_.back();
      if (!(Metric{last.left, last.right, last.ascent, last.descent} != m)) return;
    }
    if (metricRuns_.size() == MAX_RUNS) fits = false;
    if (fits)
      metricRuns_.push_back(
          MetricRun{glyph, int16_t(m.left), int16_t(m.right), int16_t(m.ascent), int16_t(m.descent)});
  });
  return read && fits;
}

// Stores the glyph offsets as arithmetic runs. Offsets 0, 16, 32, 48, 100 become the run {0, 0,
// 16} for four glyphs and {4, 100, 0} for the fifth. `count` returns the number of entries, capped
// like glyphCount_ so that open can compare the two.
bool PcfFont::summariseBitmaps(ForwardFile& f, const Table& t, uint32_t& count) {
  uint32_t format = 0, stored = 0;
  if (!f.skipTo(t.offset) || !read32(f, false, format) || formatKind(format) != 0) return false;
  const bool msb = msbFirst(format);
  if (!read32(f, msb, stored)) return false;
  count = std::min(stored, MAX_GLYPHS);
  uint32_t runLength = 0;
  bool fits = true;
  bool read = readRecords(f, count, 4, [&](uint32_t glyph, const uint8_t* b) {
    const uint32_t at = get32(b, msb);
    // The second glyph of a run fixes its step and so always joins it. The subtraction is modulo
    // 2^32: a falling offset gives a wrapped step, which load's 32-bit arithmetic wraps back.
    if (runLength == 1) placeRuns_.back().step = at - placeRuns_.back().offset;
    if (runLength >= 1 && at == placeRuns_.back().offset + runLength * placeRuns_.back().step) {
      ++runLength;
      return;
    }
    if (placeRuns_.size() == MAX_RUNS) fits = false;
    if (fits) placeRuns_.push_back(PlaceRun{glyph, at, 0});
    runLength = fits ? 1 : 0;
  });
  if (!read || !fits) return false;
  bitmapFormat_ = format;
  bitmapsSize_ = t.size;
  // Format and count take 8 bytes, then come 4 per glyph and four total sizes of 4. A table at
  // 1000 with 100 glyphs has its data at 1424. The uncapped count is used, as the file holds that
  // many offsets.
  bitmapData_ = uint64_t(t.offset) + 8 + uint64_t(stored) * 4 + 16;
  if (bitmapData_ >= MARK_WORTH && f.skipTo(bitmapData_)) mark_ = f.mark();
  return f.ok();
}

// The subtractions are unsigned, so a code below the first row or column wraps to a huge number
// and one comparison covers both ends. With columns from 0x21, code 0x2100 yields 0.
uint32_t PcfFont::glyphIndex(uint32_t code) const {
  uint32_t row = (code >> 8) - uint32_t(firstRow_), col = (code & 0xFF) - uint32_t(firstCol_);
  uint32_t rows = uint32_t(lastRow_ - firstRow_ + 1), cols = uint32_t(lastCol_ - firstCol_ + 1);
  if (code > 0xFFFF || row >= rows || col >= cols) return 0;
  return encoding_[size_t(row) * cols + col];
}

// Results stand in the order of `indices`, whatever order the file is read in. An index of 0 or
// above the glyph count leaves an empty glyph and is no failure.
bool PcfFont::load(const std::vector<uint32_t>& indices, std::vector<FontGlyph>& glyphs) const {
  glyphs.assign(indices.size(), FontGlyph());
  if (indices.empty()) return true;
  const Table* metrics = nullptr;
  const Table* bitmaps = nullptr;
  for (const Table& t : tables_) {
    if (t.type == METRICS && !metrics) metrics = &t;
    if (t.type == BITMAPS && !bitmaps) bitmaps = &t;
  }
  if (!metrics || !bitmaps) return false;
  // The wanted glyphs in file order, each with where its answer goes.
  std::vector<std::pair<uint32_t, size_t>> wanted;
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= 1 && indices[i] <= glyphCount_) wanted.emplace_back(indices[i] - 1, i);
  std::sort(wanted.begin(), wanted.end());
  std::vector<Metric> metric(indices.size());
  if (summarised_) {
    // Straight to the bitmaps, from the mark where they start when there is one.
    std::vector<std::pair<uint32_t, size_t>> byOffset;
    for (const auto& [glyph, at] : wanted) {
      // upper_bound gives the first run that begins after the glyph, so the one before it holds
      // the glyph. There always is one, as the first run begins at glyph 0. With runs at 0 and
      // 100, glyph 99 falls in the first and 100 in the second.
      auto m = std::upper_bound(metricRuns_.begin(), metricRuns_.end(), glyph,
                                [](uint32_t g, const MetricRun& r) { return g < r.first; }) -
               1;
      metric[at] = Metric{m->left, m->right, m->ascent, m->descent};
      auto p = std::upper_bound(placeRuns_.begin(), placeRuns_.end(), glyph,
                                [](uint32_t g, const PlaceRun& r) { return g < r.first; }) -
               1;
      // In a run {4, 100, 16}, glyph 6 lies at 100 + 2 * 16 = 132.
      byOffset.emplace_back(p->offset + (glyph - p->first) * p->step, at);
    }
    // Sorted again because bitmaps need not lie in glyph order.
    std::sort(byOffset.begin(), byOffset.end());
    ForwardFile f(path_, mark_.get());
    return f.ok() && readGlyphBits(f, byOffset, metric, glyphs, bitmapData_, bitmapFormat_, bitmapsSize_);
  }
  // Has to finish before readBitmaps, since the metrics decide how many bytes each bitmap takes.
  auto readMetrics = [&](ForwardFile& f) {
    uint32_t format = 0;
    if (!f.skipTo(metrics->offset) || !read32(f, false, format)) return false;
    const bool msb = msbFirst(format), compressed = formatKind(format) == COMPRESSED_METRICS;
    const uint64_t first = uint64_t(metrics->offset) + 4 + (compressed ? 2 : 4), size = compressed ? 5 : 12;
    for (const auto& [glyph, at] : wanted) {
      uint8_t record[12];
      if (!f.skipTo(first + glyph * size) || !f.read(record, size)) return false;
      metric[at] = metricFrom(record, compressed, msb);
    }
    return true;
  };
  auto readBitmaps = [&](ForwardFile& f) {
    uint32_t format = 0, count = 0;
    if (!f.skipTo(bitmaps->offset) || !read32(f, false, format) || formatKind(format) != 0) return false;
    const bool msb = msbFirst(format);
    // The same agreement open asks of a summary, with the same cap on the count.
    if (!read32(f, msb, count) || std::min(count, MAX_GLYPHS) != glyphCount_) return false;
    const uint64_t offsets = uint64_t(bitmaps->offset) + 8;
    std::vector<std::pair<uint32_t, size_t>> byOffset;
    // All offsets are collected before any bitmap is read: the bitmaps lie behind the whole offset
    // table, and the reader could not come back for the next offset.
    for (const auto& [glyph, at] : wanted) {
      uint8_t b[4];
      if (!f.skipTo(offsets + uint64_t(glyph) * 4) || !f.read(b, 4)) return false;
      byOffset.emplace_back(get32(b, msb), at);
    }
    std::sort(byOffset.begin(), byOffset.end());
    return readGlyphBits(f, byOffset, metric, glyphs, offsets + uint64_t(count) * 4 + 16, format,
                         bitmaps->size);
  };
  // One pass when the metrics come before the bitmaps, as bdftopcf writes
  // them; two otherwise.
  ForwardFile f(path_);
  if (!f.ok() || !readMetrics(f)) return false;
  if (metrics->offset < bitmaps->offset) return readBitmaps(f);
  // The first reader is already past the bitmaps table, so a second one starts from the front.
  ForwardFile again(path_);
  return again.ok() && readBitmaps(again);
}

}  // namespace detail
}  // namespace portable
