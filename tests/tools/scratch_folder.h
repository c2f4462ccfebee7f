// A fresh temporary folder for one test, removed with everything in it when
// the test ends; and helpers that write small inputs into it.
#pragma once

#include <string>
#include <vector>

#include "tools/indexed_png.h"

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes text to name and returns its full path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

// A width x height picture whose pixel (x, y) is (x + 2y) mod colours + 1
// (index 0 only where transparent is set), with a palette that numbers every
// entry distinctly.
krtools::IndexedImage patternImage(int width, int height, int colours, bool transparentCorner = false);
