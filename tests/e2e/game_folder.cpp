/*
 * Prepares the folder of one run by copying four data files into it, and builds save files byte by
 * byte for tests to put there. A save's stamp is read from the folder's own Pelko.kr, so that the
 * two match. Short marks or creature bytes are padded with zeros and long ones cut, which keeps
 * every save at 4 + 4 + 4 + 1 + 24 + 11 = 48 bytes.
 */
#include "tests/e2e/game_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {

namespace fs = std::filesystem;

GameFolder::GameFolder() : TempFolder("e2e") {
  for (const char* name : {"Frame.kr", "Button.kr", "Pelko.kr", "Back.bmp"}) {
    fs::copy_file(fs::path(KERULINO_DATA_DIR) / name, fs::path(path()) / name);
  }
}

bool GameFolder::exists(const std::string& name) const { return fs::exists(file(name)); }

void GameFolder::remove(const std::string& name) const { fs::remove(file(name)); }

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> GameFolder::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> dataStampOf(const GameFolder& folder) {
  std::vector<uint8_t> pelko = folder.read("Pelko.kr");
  return std::vector<uint8_t>(pelko.begin() + 4, pelko.begin() + 8);
}

namespace {
void putInt32(std::vector<uint8_t>& out, int32_t v) {
  // Lowest byte first: 300 is 0x12C and becomes 2C 01 00 00.
  uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> saveFileBytes(const std::vector<uint8_t>& stamp, int32_t left, int32_t top,
                                   uint8_t onTop, const std::vector<uint8_t>& marks,
                                   const std::vector<uint8_t>& creatureBytes) {
  std::vector<uint8_t> out(stamp.begin(), stamp.end());
  out.resize(4);
  putInt32(out, left);
  putInt32(out, top);
  out.push_back(onTop);
  std::vector<uint8_t> m = marks;
  m.resize(24);
  out.insert(out.end(), m.begin(), m.end());
  std::vector<uint8_t> c = creatureBytes;
  c.resize(11);
  out.insert(out.end(), c.begin(), c.end());
  return out;
}

}  // namespace e2e
