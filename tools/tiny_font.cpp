/*
 * Draws short labels by stamping fixed patterns into an RgbCanvas. drawTinyText looks up one
 * pattern per byte of text and enlarges each set cell to a block of scale by scale pixels; unset
 * cells are skipped, so the background shows through. RgbCanvas::set ignores points outside the
 * canvas, so a label may run over an edge.
 */
#include "tools/tiny_font.h"

namespace krtools {

namespace {

// Each glyph: five rows of three columns, '#' set.
const char* glyph(char c) {
  switch (c) {
    case '0':
      // Read in threes: ### #.# #.# #.# ###. Each string needs 15 characters, as drawTinyText
      // indexes up to 4 * 3 + 2 = 14.
      return "####.##.##.####";
    case '1':
      return ".#.##..#..#.###";
    case '2':
      return "###..#####..###";
    case '3':
      return "###..####..####";
    case '4':
      return "#.##.####..#..#";
    case '5':
      return "####..###..####";
    case '6':
      return "####..####.####";
    case '7':
      return "###..#..#.#..#.";
    case '8':
      return "####.#####.####";
    case '9':
      return "####.####..####";
    case 'a':
      return ".#.#.#####.##.#";
    case 'b':
      return "##.#.###.#.###.";
    case 'c':
      return ".###..#..#...##";
    case 'd':
      return "##.#.##.##.###.";
    case 'e':
      return "####..##.#..###";
    case 'f':
      return "####..##.#..#..";
    case 'g':
      return ".###..#.##.#.##";
    case 'h':
      return "#.##.#####.##.#";
    case 'i':
      return "###.#..#..#.###";
    case 'j':
      return "..#..#..##.#.#.";
    case 'k':
      return "#.##.###.#.##.#";
    case 'l':
      return "#..#..#..#..###";
    case 'm':
      return "#.########.##.#";
    case 'n':
      return "##.#.##.##.##.#";
    case 'o':
      return ".#.#.##.##.#.#.";
    case 'p':
      return "##.#.###.#..#..";
    case 'q':
      return ".#.#.##.###..##";
    case 'r':
      return "##.#.###.#.##.#";
    case 's':
      return ".###...#...###.";
    case 't':
      return "###.#..#..#..#.";
    case 'u':
      return "#.##.##.##.####";
    case 'v':
      return "#.##.##.##.#.#.";
    case 'w':
      return "#.##.########.#";
    case 'x':
      return "#.##.#.#.#.##.#";
    case 'y':
      return "#.##.#.#..#..#.";
    case 'z':
      return "###..#.#.#..###";
    case '_':
      return "............###";
    case '-':
      return "......###......";
    case ':':
      return "....#.....#....";
    case '.':
      return ".............#.";
    case '/':
      return "..#..#.#.#..#..";
    default:
      // Blank but full length, so a space or unlisted byte still takes up one character's width.
      return "...............";
  }
}

}  // namespace

void drawTinyText(RgbCanvas& canvas, int x, int y, const std::string& text, uint32_t colour, int scale) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    const char* g = glyph(c);
    // With x = 10 and scale = 2, column 2 of the second character starts at 10 + (1 * 4 + 2) * 2 =
    // 22 and fills 22 and 23. The fourth column of the advance is never drawn and forms the gap.
    for (int row = 0; row < TINY_HEIGHT; ++row)
      for (int col = 0; col < 3; ++col)
        if (g[row * 3 + col] == '#')
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx)
              canvas.set(x + (int(i) * TINY_ADVANCE + col) * scale + sx, y + row * scale + sy, colour);
  }
}

}  // namespace krtools
