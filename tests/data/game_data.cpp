/*
 * Loads game files for the data tests and examines their decoded pictures. Bytes read from disk
 * are decoded into a Container, whose indexed pictures the pixel helpers then take, with palette
 * index 0 as transparent. A failed load is recorded with EXPECT, so the caller still goes on with
 * whatever was read.
 */
#include "game_data.h"

#include <gtest/gtest.h>

#include "tools/container_codec.h"

using namespace krtools;

std::vector<uint8_t> gameFileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(readFileBytes(path, bytes)) << path;
  return bytes;
}

Container gameContainer(const std::string& name) {
  Container c;
  std::string error;
  std::vector<uint8_t> bytes = gameFileBytes(std::string(KERULINO_GAME_FOLDER) + "/" + name);
  EXPECT_TRUE(decodeContainer(bytes, ContainerKind::Creature, c, error)) << name << ": " << error;
  return c;
}

std::vector<bool> silhouette(const IndexedImage& p) {
  std::vector<bool> s;
  for (uint8_t v : p.pixels) s.push_back(v != 0);
  return s;
}

std::string strayPixel(const IndexedImage& p) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (!p.at(x, y)) continue;
      bool touched = false;
      for (int dy = -1; dy <= 1 && !touched; ++dy)
        for (int dx = -1; dx <= 1 && !touched; ++dx) {
          int nx = x + dx, ny = y + dy;
          // The bounds are tested before p.at, so corner pixel 0,0 looks at three neighbours only.
          if ((dx || dy) && nx >= 0 && ny >= 0 && nx < p.width && ny < p.height && p.at(nx, ny))
            touched = true;
        }
      if (!touched) return std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

Rgb colourAt(const IndexedImage& p, int x, int y) { return p.palette[p.at(x, y)]; }
