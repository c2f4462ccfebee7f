// A private folder holding copies of the default data files, in which one run
// of the program reads and writes its files. Removed with everything in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace e2e {

class GameFolder : public testsupport::TempFolder {
 public:
  GameFolder();  // a new folder with Frame.kr, Button.kr, Pelko.kr and Back.bmp

  bool exists(const std::string& name) const;
  void remove(const std::string& name) const;
  std::vector<uint8_t> read(const std::string& name) const;
};

// Bytes 4..7 of Pelko.kr: the stamp a save file must start with.
std::vector<uint8_t> dataStampOf(const GameFolder& folder);

// A save file as the program writes it: stamp, place, stay-on-top flag,
// collection marks and the creature's 11 bytes.
std::vector<uint8_t> saveFileBytes(const std::vector<uint8_t>& stamp, int32_t left, int32_t top,
                                   uint8_t onTop, const std::vector<uint8_t>& marks,
                                   const std::vector<uint8_t>& creatureBytes);

}  // namespace e2e
