// Replays the fuzz targets' seeds, the corpora they grew (corpus/<target>/)
// and every input the fuzzers found (finds/<target>/) through the same entry
// points, so that the sanitizer build catches any of them coming back; and
// checks that no input leaks an object.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/portable/live_objects.h"
#include "tests/fuzz/fuzz_entries.h"
#include "tests/fuzz/fuzz_seeds.h"

namespace {

Inputs keptInputs(const std::string& kind, const std::string& target) {
  Inputs inputs;
  std::filesystem::path folder = std::filesystem::path(KERULINO_FUZZ_FOLDER) / kind / target;
  if (!std::filesystem::is_directory(folder)) return inputs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    FILE* file = fopen(entry.path().string().c_str(), "rb");
    if (file == nullptr) continue;
    std::vector<uint8_t> bytes;
    int c;
    while ((c = fgetc(file)) != EOF) bytes.push_back(uint8_t(c));
    fclose(file);
    inputs.push_back(bytes);
  }
  return inputs;
}

typedef void (*Entry)(const uint8_t*, size_t);

struct Target {
  const char* name;
  Entry entry;
  Inputs (*seeds)();
  size_t flips;  // bytes flipped in turn from each seed's start
};

// The tools' inputs are text files whose every byte costs a whole parse, so
// their sweep flips fewer bytes.
const Target targets[] = {{"containers", fuzzContainer, containerSeeds, 2048},
                          {"picture_record", fuzzPictureRecord, pictureRecordSeeds, 2048},
                          {"bitmap_file", fuzzBitmapFile, bitmapFileSeeds, 2048},
                          {"save_record", fuzzSaveRecord, saveRecordSeeds, 2048},
                          {"speech", fuzzSpeech, speechSeeds, 2048},
                          {"text_out", fuzzTextOut, textOutSeeds, 2048},
                          {"mask_region", fuzzMaskRegion, maskRegionSeeds, 2048},
                          {"manifest", fuzzManifest, manifestSeeds, 400},
                          {"text_table", fuzzTextTable, textTableSeeds, 200}};

// Each seed also cut at every length and with each byte flipped in turn: a
// cheap, fixed sweep over truncations and single-field damage.
Inputs sweep(const Inputs& seeds, size_t flips) {
  Inputs out;
  for (const auto& seed : seeds) {
    size_t step = seed.size() > 4096 ? seed.size() / 512 : 1;
    for (size_t keep = 0; keep < seed.size(); keep += step)
      out.emplace_back(seed.begin(), seed.begin() + long(keep));
    for (size_t at = 0; at < seed.size() && at < flips; at++) {
      std::vector<uint8_t> flipped = seed;
      flipped[at] ^= 0xFF;
      out.push_back(flipped);
    }
  }
  return out;
}

void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, SeedsDamagedSeedsCorpusAndFindsRunCleanly) {
  const Target& target = GetParam();
  {
    Inputs seeds = target.seeds();
    target.entry(seeds[0].data(), seeds[0].size());  // makes the display and window
    portable::LiveObjects before = portable::liveObjects();
    Inputs all = seeds;
    Inputs damaged = sweep(seeds, target.flips);
    Inputs corpus = keptInputs("corpus", target.name);
    Inputs finds = keptInputs("finds", target.name);
    all.insert(all.end(), damaged.begin(), damaged.end());
    all.insert(all.end(), corpus.begin(), corpus.end());
    all.insert(all.end(), finds.begin(), finds.end());
    for (size_t i = 0; i < all.size(); i++) {
      target.entry(all[i].data(), all[i].size());
      fuzzEndRun();
      portable::LiveObjects after = portable::liveObjects();
      after.windows = before.windows;  // the display is made afresh now and then
      if (after != before) {
        ADD_FAILURE() << "input " << i << " leaked";
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(targets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
