// The tools' tests work in a fresh temporary folder each, and draw small
// pattern pictures to pack.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tools/core/indexed_png.h"

class ScratchFolder : public testsupport::TempFolder {
 public:
  ScratchFolder() : TempFolder("tools") {}
  std::string write(const std::string& name, const std::string& text) const { return writeText(name, text); }
};

// A width x height picture whose pixel (x, y) is (x + 2y) mod colours + 1
// (index 0 only where transparent is set), with a palette that numbers every
// entry distinctly.
krtools::IndexedImage patternImage(int width, int height, int colours, bool transparentCorner = false);
