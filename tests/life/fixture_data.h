// Small data files for the life tests when the build has not made the
// default ones: every picture one colour, every text plain ASCII, and a
// motion table with known lengths.
#pragma once

#include <string>

// Writes Frame.kr, Button.kr and Pelko.kr into folder. Returns 1 on success.
int writeFixtureData(const std::string& folder);
