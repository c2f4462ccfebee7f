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
constexpr uint32_t MAX_TABLES = 64, MAX_GLYPHS = 65536, MAX_PROPERTIES = 4096, MAX_STRINGS = 1u << 20;
// No glyph the game draws comes near this; a larger one is a damaged file's.
constexpr int MAX_GLYPH_SIDE = 1024;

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
Metric metricFrom(const uint8_t* p, bool compressed, bool msb) {
  Metric m;
  if (compressed) {
    m = Metric{p[0] - 0x80, p[1] - 0x80, p[3] - 0x80, p[4] - 0x80};
  } else {
    m = Metric{int16_t(get16(p, msb)), int16_t(get16(p + 2, msb)), int16_t(get16(p + 6, msb)),
               int16_t(get16(p + 8, msb))};
  }
  if (m.right < m.left || m.ascent < -m.descent || m.right - m.left > MAX_GLYPH_SIDE ||
      m.ascent + m.descent > MAX_GLYPH_SIDE)
    m = Metric();
  return m;
}

uint8_t reversedBits(uint8_t b) {
  b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

}  // namespace

std::unique_ptr<PcfFont> PcfFont::open(const std::string& path, std::string& why) {
  ForwardFile f(path);
  if (!f.ok()) {
    why = "cannot be opened";
    return nullptr;
  }
  why = "is no PCF font";
  uint8_t header[8];
  if (!f.read(header, 8) || std::memcmp(header, "\1fcp", 4) != 0) return nullptr;
  uint32_t count = get32(header + 4, false);
  if (count == 0 || count > MAX_TABLES) return nullptr;
  std::unique_ptr<PcfFont> font(new PcfFont());
  font->path_ = path;
  bool hasBdfAccelerators = false;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t entry[16];
    if (!f.read(entry, 16)) return nullptr;
    Table t{get32(entry, false), get32(entry + 4, false), get32(entry + 8, false), get32(entry + 12, false)};
    font->tables_.push_back(t);
    hasBdfAccelerators |= t.type == BDF_ACCELERATORS;
  }
  std::vector<Table> order = font->tables_;
  std::sort(order.begin(), order.end(), [](const Table& a, const Table& b) { return a.offset < b.offset; });
  bool haveAscent = false, haveMetrics = false, haveEncoding = false;
  const uint32_t accelerators = hasBdfAccelerators ? BDF_ACCELERATORS : ACCELERATORS;
  for (const Table& t : order) {
    if (t.type != PROPERTIES && t.type != accelerators && t.type != METRICS && t.type != ENCODINGS) continue;
    uint32_t format = 0;
    if (!f.skipTo(t.offset) || !read32(f, false, format)) return nullptr;
    const bool msb = msbFirst(format);
    if (t.type == PROPERTIES) {
      uint32_t n = 0, stringSize = 0;
      if (!read32(f, msb, n) || n > MAX_PROPERTIES) return nullptr;
      std::vector<uint8_t> props(size_t(n) * 9);
      if (!f.read(props.data(), props.size())) return nullptr;
      uint8_t pad[4];
      if ((n & 3) && !f.read(pad, 4 - (n & 3))) return nullptr;
      if (!read32(f, msb, stringSize) || stringSize > t.size || stringSize > MAX_STRINGS) return nullptr;
      std::string strings(stringSize, '\0');
      if (!f.read(reinterpret_cast<uint8_t*>(&strings[0]), stringSize)) return nullptr;
      for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* p = props.data() + size_t(i) * 9;
        uint32_t name = get32(p, msb), value = get32(p + 5, msb);
        if (name >= stringSize || !p[4] || value >= stringSize) continue;
        if (std::strcmp(strings.c_str() + name, "CHARSET_REGISTRY") == 0)
          font->registry_ = strings.c_str() + value;
        if (std::strcmp(strings.c_str() + name, "CHARSET_ENCODING") == 0)
          font->charsetEncoding_ = strings.c_str() + value;
      }
    } else if (t.type == accelerators) {
      if (formatKind(format) != 0 && formatKind(format) != 0x100) return nullptr;
      uint8_t flags[8];
      uint32_t ascent = 0;
      if (!f.read(flags, 8) || !read32(f, msb, ascent)) return nullptr;
      font->ascent_ = std::clamp(int(int32_t(ascent)), -0x7FFF, 0x7FFF);
      haveAscent = true;
    } else if (t.type == METRICS) {
      uint8_t n[4];
      bool compressed = formatKind(format) == COMPRESSED_METRICS;
      if (formatKind(format) != 0 && !compressed) return nullptr;
      if (!f.read(n, compressed ? 2 : 4)) return nullptr;
      font->glyphCount_ = std::min(compressed ? get16(n, msb) : get32(n, msb), MAX_GLYPHS);
      haveMetrics = font->glyphCount_ > 0;
    } else {
      if (formatKind(format) != 0) return nullptr;
      uint8_t range[10];
      if (!f.read(range, 10)) return nullptr;
      font->firstCol_ = int16_t(get16(range, msb));
      font->lastCol_ = int16_t(get16(range + 2, msb));
      font->firstRow_ = int16_t(get16(range + 4, msb));
      font->lastRow_ = int16_t(get16(range + 6, msb));
      if (font->firstCol_ < 0 || font->firstCol_ > font->lastCol_ || font->lastCol_ > 0xFF ||
          font->firstRow_ < 0 || font->firstRow_ > font->lastRow_ || font->lastRow_ > 0xFF)
        return nullptr;
      size_t n = size_t(font->lastCol_ - font->firstCol_ + 1) * size_t(font->lastRow_ - font->firstRow_ + 1);
      std::vector<uint8_t> raw(n * 2);
      if (!f.read(raw.data(), raw.size())) return nullptr;
      font->encoding_.resize(n);
      for (size_t i = 0; i < n; ++i) {
        uint16_t glyph = get16(raw.data() + 2 * i, msb);
        font->encoding_[i] = glyph == 0xFFFF ? 0 : uint16_t(glyph + 1);
      }
      haveEncoding = true;
    }
  }
  if (!haveAscent || !haveMetrics || !haveEncoding) return nullptr;
  // Glyphs the metrics table does not reach are no glyphs.
  for (uint16_t& e : font->encoding_)
    if (e > font->glyphCount_) e = 0;
  return font;
}

uint32_t PcfFont::glyphIndex(uint32_t code) const {
  uint32_t row = (code >> 8) - uint32_t(firstRow_), col = (code & 0xFF) - uint32_t(firstCol_);
  uint32_t rows = uint32_t(lastRow_ - firstRow_ + 1), cols = uint32_t(lastCol_ - firstCol_ + 1);
  if (code > 0xFFFF || row >= rows || col >= cols) return 0;
  return encoding_[size_t(row) * cols + col];
}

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
    if (!read32(f, msb, count) || std::min(count, MAX_GLYPHS) != glyphCount_) return false;
    const uint64_t offsets = uint64_t(bitmaps->offset) + 8;
    std::vector<std::pair<uint32_t, size_t>> byOffset;
    for (const auto& [glyph, at] : wanted) {
      uint8_t b[4];
      if (!f.skipTo(offsets + uint64_t(glyph) * 4) || !f.read(b, 4)) return false;
      byOffset.emplace_back(get32(b, msb), at);
    }
    std::sort(byOffset.begin(), byOffset.end());
    const uint64_t data = offsets + uint64_t(count) * 4 + 16;
    const int pad = 1 << (format & 3), unit = 1 << ((format >> 4) & 3);
    const bool msbBits = (format & 8) != 0;
    std::vector<uint8_t> bytes;
    for (const auto& [at, slot] : byOffset) {
      const Metric& m = metric[slot];
      FontGlyph& g = glyphs[slot];
      g.left = m.left;
      g.top = m.ascent;
      g.width = m.right - m.left;
      g.rows = m.ascent + m.descent;
      g.bits.assign(size_t(g.width) * size_t(g.rows), 0);
      if (g.bits.empty()) continue;
      if (at > bitmaps->size || !f.skipTo(data + at)) return false;
      const size_t pitch = size_t((g.width + pad * 8 - 1) / (pad * 8) * pad);
      bytes.resize(pitch * size_t(g.rows));
      if (!f.read(bytes.data(), bytes.size())) return false;
      // In MSB-first bit order, then in MSB-first byte order within scan
      // units of two or four bytes, over the whole glyph as FreeType does.
      if (!msbBits)
        for (uint8_t& b : bytes) b = reversedBits(b);
      if (msb != msbBits && (unit == 2 || unit == 4))
        for (size_t k = 0; k + size_t(unit) <= bytes.size(); k += size_t(unit))
          std::reverse(bytes.begin() + ptrdiff_t(k), bytes.begin() + ptrdiff_t(k) + unit);
      for (int y = 0; y < g.rows; ++y) {
        const uint8_t* row = bytes.data() + size_t(y) * pitch;
        for (int x = 0; x < g.width; ++x)
          g.bits[size_t(y) * size_t(g.width) + size_t(x)] = (row[size_t(x) >> 3] >> (7 - (x & 7))) & 1;
      }
    }
    return true;
  };
  // One pass when the metrics come before the bitmaps, as bdftopcf writes
  // them; two otherwise.
  ForwardFile f(path_);
  if (!f.ok() || !readMetrics(f)) return false;
  if (metrics->offset < bitmaps->offset) return readBitmaps(f);
  ForwardFile again(path_);
  return again.ok() && readBitmaps(again);
}

}  // namespace detail
}  // namespace portable
