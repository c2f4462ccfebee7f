// The byte layouts of the three containers and of their picture records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/refusal.h"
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
// kind says. Refuses, with a message and the game's own Refusal reason,
// exactly what the game refuses: a short file, a bad magic or tag, too few
// entries, tables cut short, a form name without its NUL, a bad motion or
// frame, an offset outside the file, or a damaged picture record among the
// entries the game reads (entriesReadByGame). Letters the file lacks read as
// empty texts, and an entry past those the game reads whose record is damaged
// gets NO_PICTURE, as the game reads such files without a word.
bool decodeContainer(const std::vector<uint8_t>& bytes, ContainerKind kind, Container& c, std::string& error,
                     Refusal* reason = nullptr);

// Decodes a container exactly as the game reads a file of that kind: Frame.kr
// and Button.kr must carry their own type tag, Pelko.kr's bytes 4..7 are its
// stamp whatever they hold. Otherwise as decodeContainer.
bool decodeContainerAs(const std::vector<uint8_t>& bytes, ContainerKind kind, Container& c,
                       std::string& error, Refusal* reason = nullptr);

// True, with its kind, when the path names one of the game's three files
// (Frame.kr, Button.kr, Pelko.kr), which the game reads as that kind.
bool gameFileKind(const std::string& path, ContainerKind& kind);

// Decodes the bytes of the file at `path` as the tools read a container: a
// file named as one of the game's three as the game reads it, any other as
// its type tag says (untagged: a creature container).
bool decodeContainerFile(const std::string& path, const std::vector<uint8_t>& bytes, Container& c,
                         std::string& error, Refusal* reason = nullptr);

// The entries the game reads: 38 of Frame.kr, 41 of Button.kr, and the 24
// blocks and portraits of Pelko.kr, 24 x (pictures per form + 1).
uint32_t entriesReadByGame(ContainerKind kind, uint32_t entries);

// Decodes the picture record at offset; false with a message (and the game
// picture reader's reason) when it does not fit in bytes or is malformed.
bool decodePicture(const std::vector<uint8_t>& bytes, uint32_t offset, IndexedImage& image,
                   std::string& error, Refusal* reason = nullptr);

// Reads a whole file; false when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace krtools
