// Seed inputs for the fuzz targets, built by the same byte builders as the
// reader tests: sound files of each kind that the fuzzers then mutate.
#pragma once

#include <cstdint>
#include <vector>

typedef std::vector<std::vector<uint8_t>> Inputs;

Inputs containerSeeds();  // with the reader-selecting first byte
Inputs pictureRecordSeeds();
Inputs bitmapFileSeeds();
Inputs saveRecordSeeds();
Inputs speechSeeds();
Inputs textOutSeeds();
Inputs maskRegionSeeds();
Inputs manifestSeeds();
Inputs textTableSeeds();
