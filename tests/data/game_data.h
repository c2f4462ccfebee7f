// The data files the build made, read with the dumper's own parsing code.
#pragma once

#include <string>
#include <vector>

#include "tools/container.h"

// Reads and decodes a container of the game folder; fails the test if it
// cannot.
krtools::Container gameContainer(const std::string& name);
std::vector<uint8_t> gameFileBytes(const std::string& path);

// The opaque pixels (palette index not 0) of a picture, row by row.
std::vector<bool> silhouette(const krtools::IndexedImage& p);
// Empty when every opaque pixel touches another one (8 neighbours): no stray
// pixels on the transparent colour. Otherwise "x,y" of the first stray one.
std::string strayPixel(const krtools::IndexedImage& p);
// The colour of pixel x, y.
krtools::Rgb colourAt(const krtools::IndexedImage& p, int x, int y);
