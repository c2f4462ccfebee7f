// The byte layouts of the three containers and of their picture records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/container.h"

namespace krtools {

// Encodes c: header, tables, then the picture records in the order of
// c.pictures, each once, every entry pointing at its record. c must pass
// validateContainer. The same container always gives the same bytes.
std::vector<uint8_t> encodeContainer(const Container& c);

// Encodes one picture record: 4 zero bytes, pixel count s, width, height,
// the 256-entry colour table (blue, green, red, 0), then the rows bottom row
// first, each padded with zero bytes to a multiple of 4.
void encodePicture(const IndexedImage& image, std::vector<uint8_t>& out);

// Decodes a container. kind says how to read a file without a type tag
// (Pelko.kr); a file tagged "KFRM" or "KBTN" is read as that kind whatever
// kind says. Rejects, with a message, everything the game rejects: a short
// file, a bad magic, too few entries, an offset outside the file, a bad
// picture record, a motion with 0 or more than 4 pictures or no frames, a
// frame number at or above its motion's picture count, a form name without
// its NUL.
bool decodeContainer(const std::vector<uint8_t>& bytes, ContainerKind kind, Container& c,
                     std::string& error);

// Decodes the picture record at offset; false with a message when it does not
// fit in bytes or is malformed.
bool decodePicture(const std::vector<uint8_t>& bytes, uint32_t offset, IndexedImage& image,
                   std::string& error);

// Reads a whole file; false when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace krtools
