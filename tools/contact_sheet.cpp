/*
 * Turns a container's entries into labelled cells and draws them on one canvas. Both layouts work
 * in the same order: collect the cells, measure them, create the canvas at the size found, then
 * draw each cell at its place. The measuring and drawing helpers look pictures up through the
 * entry table, so an entry without a picture must not become a cell. Creature containers with at
 * least one picture per form get one row per form; the rest wrap like text.
 */
#include "tools/contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/entry_names.h"

namespace krtools {

namespace {

constexpr uint32_t SHEET_BACK = 0x303040;
constexpr uint32_t LABEL = 0xF0F0E0;
constexpr uint32_t LABEL_DIM = 0xA0A0B0;
constexpr int PAD = 6;
constexpr int LABEL_ROWS = 2 * (TINY_HEIGHT + 2);

uint32_t pixelColour(const IndexedImage& p, int x, int y) {
  uint8_t i = p.at(x, y);
  // Index 0 counts as transparent. The checks are 4 x 4 picture pixels, so they grow with the
  // scale: pixel (4, 0) gives 1 + 0, odd, and is light; pixel (4, 4) gives 2, even, and is dark.
  if (i == 0) return ((x / 4 + y / 4) % 2) ? 0xC8C8C8 : 0x989898;
  const Rgb& c = p.palette[i];
  return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

void blit(RgbCanvas& sheet, const IndexedImage& p, int x0, int y0, int scale) {
  for (int y = 0; y < p.height * scale; ++y)
    for (int x = 0; x < p.width * scale; ++x) sheet.set(x0 + x, y0 + y, pixelColour(p, x / scale, y / scale));
}

struct Cell {
  // An index into the container's entries, not into its pictures.
  size_t entry;
  std::string line1, line2;
};

std::string sizeText(const IndexedImage& p) {
  return std::to_string(p.width) + "x" + std::to_string(p.height);
}

// The motion (and its picture number) that uses picture k of a form.
std::string motionOf(const Container& c, uint32_t k) {
  // Motions may share a picture, so their names are joined with a slash. The number counts from
  // the motion's own first picture: with firstPicture 4, picture 5 gets number 1.
  std::string s;
  for (int m = 0; m < MOTION_COUNT; ++m) {
    const MotionEntry& e = c.motions[size_t(m)];
    if (k >= e.firstPicture && k < e.firstPicture + e.pictureCount) {
      if (!s.empty()) s += "/";
      s += std::string(MOTION_NAMES[m]) + std::to_string(k - e.firstPicture);
    }
  }
  return s.empty() ? "unused" : s;
}

void drawCell(RgbCanvas& sheet, const Container& c, const Cell& cell, int x, int y, int scale) {
  const IndexedImage& p = c.pictures[c.entries[cell.entry]];
  drawTinyText(sheet, x, y, cell.line1, LABEL);
  drawTinyText(sheet, x, y + TINY_HEIGHT + 2, cell.line2, LABEL_DIM);
  blit(sheet, p, x, y + LABEL_ROWS, scale);
}

int cellWidth(const Container& c, const Cell& cell, int scale) {
  const IndexedImage& p = c.pictures[c.entries[cell.entry]];
  // The wider of label and picture sets the cell's width, so a long label over a small picture
  // does not run into the next cell.
  int label = int(std::max(cell.line1.size(), cell.line2.size())) * TINY_ADVANCE;
  return std::max(p.width * scale, label);
}

int cellHeight(const Container& c, const Cell& cell, int scale) {
  return LABEL_ROWS + c.pictures[c.entries[cell.entry]].height * scale;
}

RgbCanvas renderFlow(const Container& c, int scale) {
  std::vector<Cell> cells;
  for (size_t i = 0; i < c.entries.size(); ++i)
    if (c.entries[i] != NO_PICTURE)  // a damaged entry the game never reads
      cells.push_back({i, std::to_string(i) + " " + entryName(c, i), sizeText(c.pictures[c.entries[i]])});
  const int maxWidth = std::max(480, 210 * scale + 2 * PAD);
  // Lay out twice: once to measure, once to draw.
  std::vector<std::pair<int, int>> at;
  int x = PAD, y = PAD, rowHeight = 0, width = 0;
  for (const Cell& cell : cells) {
    int w = cellWidth(c, cell, scale), h = cellHeight(c, cell, scale);
    // A cell already at the left edge is not wrapped: a picture wider than the sheet's limit would
    // only leave an empty strip above itself.
    if (x > PAD && x + w > maxWidth - PAD) {
      x = PAD;
      y += rowHeight + PAD;
      rowHeight = 0;
    }
    at.push_back({x, y});
    x += w + PAD;
    // x already includes the gap after the cell, which becomes the right margin.
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, h);
  }
  RgbCanvas sheet(width, y + rowHeight + PAD, SHEET_BACK);
  for (size_t i = 0; i < cells.size(); ++i) drawCell(sheet, c, cells[i], at[i].first, at[i].second, scale);
  return sheet;
}

RgbCanvas renderCreature(const Container& c, int scale) {
  uint32_t perForm = picturesPerForm(c);
  std::vector<std::vector<Cell>> rows(FORM_BLOCKS);
  for (uint32_t f = 0; f < uint32_t(FORM_BLOCKS); ++f) {
    for (uint32_t k = 0; k < perForm; ++k) {
      // The forms' blocks come first, perForm entries each, then one portrait per form. With 24
      // forms of 10 pictures, picture 3 of form 2 is entry 23 and its portrait is entry 242. In a
      // decoded container these are entries the game reads, so none is NO_PICTURE.
      size_t e = size_t(f) * perForm + k;
      rows[f].push_back({e,
                         (k == 0 ? "f" + std::to_string(f) + " " : std::string()) + std::to_string(k) + " " +
                             motionOf(c, k),
                         sizeText(c.pictures[c.entries[e]])});
    }
    size_t portrait = size_t(FORM_BLOCKS) * perForm + f;
    if (portrait < c.entries.size())
      rows[f].push_back({portrait, "portrait", sizeText(c.pictures[c.entries[portrait]])});
  }
  int width = 0, height = PAD;
  std::vector<int> rowTop;
  for (const auto& row : rows) {
    int x = PAD, h = 0;
    for (const Cell& cell : row) {
      x += cellWidth(c, cell, scale) + PAD;
      h = std::max(h, cellHeight(c, cell, scale));
    }
    width = std::max(width, x);
    rowTop.push_back(height);
    height += h + PAD;
  }
  RgbCanvas sheet(std::max(width, 16), height, SHEET_BACK);
  for (size_t r = 0; r < rows.size(); ++r) {
    int x = PAD;
    for (const Cell& cell : rows[r]) {
      drawCell(sheet, c, cell, x, rowTop[r], scale);
      x += cellWidth(c, cell, scale) + PAD;
    }
  }
  return sheet;
}

}  // namespace

RgbCanvas renderContactSheet(const Container& c, int scale) {
  // A scale below 1 would leave the loops in blit empty and the cells without pictures.
  if (scale < 1) scale = 1;
  if (c.kind == ContainerKind::Creature && picturesPerForm(c) > 0) return renderCreature(c, scale);
  return renderFlow(c, scale);
}

}  // namespace krtools
