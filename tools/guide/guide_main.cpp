// kerulino-guide: finds a care plan for each of the 24 forms with the
// creature's own rules, and writes the growth guide: growth-guide.md, its
// pictures in growth-guide/ (the chart and the portraits, taken from
// Pelko.kr and drawn at twice their size) and plans.txt, which the verification plays through the game.
// Usage: kerulino-guide <Pelko.kr> <output folder>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data/generator/bitmap_files.h"
#include "tools/container_codec.h"
#include "tools/guide/growth_chart.h"
#include "tools/guide/guide_doc.h"
#include "tools/guide/planner.h"
#include "tools/sjis.h"

namespace {

// Binary mode keeps the line ends as they are on every platform. A failed open shows in the final
// test too, since writing to an unopened stream sets its error state.
bool writeText(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return bool(f);
}

// The page shows a portrait at twice its size: enlarged here, pixel for
// pixel, so that no browser smooths it.
gen::Canvas doubled(const gen::Canvas& c) {
  gen::Canvas out(2 * c.w, 2 * c.h);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      if (c.opaque(x / 2, y / 2)) out.set(x, y, c.get(x / 2, y / 2));
  return out;
}

// Returns the exit code, so that main can report and leave in one statement; wrong usage exits
// with 2 instead.
int fail(const std::string& why) {
  std::fprintf(stderr, "kerulino-guide: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kerulino-guide <Pelko.kr> <output folder>\n");
    return 2;
  }
  std::string out = argv[2], error;
  std::vector<uint8_t> bytes;
  krtools::Container pelko;
  if (!krtools::readFileBytes(argv[1], bytes) ||
      !krtools::decodeContainer(bytes, krtools::ContainerKind::Creature, pelko, error))
    return fail(std::string(argv[1]) + ": " + (error.empty() ? "cannot be read" : error));
  std::array<std::string, FORM_COUNT + 1> names;
  for (size_t f = 0; f <= FORM_COUNT; ++f)
    if (f >= pelko.formNames.size() || !krtools::sjisToUtf8(pelko.formNames[f], names[f]))
      return fail("form name " + std::to_string(f) + " cannot be read");
  std::vector<gen::Canvas> portraits;
  uint32_t perForm = krtools::picturesPerForm(pelko);
  for (size_t f = 0; f < FORM_COUNT; ++f) {
    const krtools::IndexedImage& p = pelko.pictures[pelko.entries[FORM_COUNT * perForm + f]];
    gen::Canvas c(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.at(x, y)) c.set(x, y, p.palette[p.at(x, y)]);
    portraits.push_back(c);
  }

  guide::GrowthGraph graph = guide::growthGraph();
  std::vector<guide::Plan> plans;
  for (int f = 0; f < FORM_COUNT; ++f) {
    guide::Plan p;
    if (!guide::findPlan(f, graph, plans, p)) return fail("no plan found for form " + std::to_string(f));
    plans.push_back(p);
  }

  mkdir(out.c_str(), 0777);
  mkdir((out + "/growth-guide").c_str(), 0777);
  for (int f = 0; f < FORM_COUNT; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "/growth-guide/portrait-%02d.png", f);
    if (!gen::writeRgbaPng(out + name, doubled(portraits[size_t(f)]), error)) return fail(error);
  }
  guide::ChartLayout layout;
  if (!guide::chartLayout(graph, names, layout, error)) return fail(error);
  gen::Canvas chart = guide::drawChart(layout, portraits, error);
  if (!error.empty() || !gen::writeRgbaPng(out + "/growth-guide/chart.png", chart, error)) return fail(error);
  if (!writeText(out + "/growth-guide.md", guide::guideDocument(names, plans, layout.conditions)) ||
      !writeText(out + "/plans.txt", guide::writePlans(plans)))
    return fail("cannot write into " + out);
  return 0;
}
