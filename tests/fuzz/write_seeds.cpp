// Writes the seed inputs of the fuzz targets as files, one folder per
// target, under the folder given as the only argument.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/fuzz/fuzz_seeds.h"

namespace {

// Input i goes to seed-i, so the third one lands in seed-2. The first failure ends the call and
// leaves the earlier files in place.
bool writeAll(const std::filesystem::path& folder, const Inputs& inputs) {
  // Makes missing parent folders too; a failure here throws instead of returning false.
  std::filesystem::create_directories(folder);
  for (size_t i = 0; i < inputs.size(); i++) {
    std::filesystem::path path = folder / ("seed-" + std::to_string(i));
    FILE* file = fopen(path.string().c_str(), "wb");
    if (file == nullptr) return false;
    bool written = fwrite(inputs[i].data(), 1, inputs[i].size(), file) == inputs[i].size();
    // fclose stands first in the condition so that the file is closed even after a short write,
    // and because buffered bytes may fail only when it flushes them.
    if (fclose(file) != 0 || !written) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::filesystem::path root = argv[1];
  // The first folder that fails stops the chain, and later targets get no seeds.
  bool ok = writeAll(root / "containers", containerSeeds()) &&
            writeAll(root / "picture_record", pictureRecordSeeds()) &&
            writeAll(root / "bitmap_file", bitmapFileSeeds()) &&
            writeAll(root / "save_record", saveRecordSeeds()) && writeAll(root / "speech", speechSeeds()) &&
            writeAll(root / "text_out", textOutSeeds()) &&
            writeAll(root / "mask_region", maskRegionSeeds()) &&
            writeAll(root / "manifest", manifestSeeds()) && writeAll(root / "text_table", textTableSeeds());
  if (!ok) fprintf(stderr, "cannot write the seeds under %s\n", argv[1]);
  return ok ? 0 : 1;
}
