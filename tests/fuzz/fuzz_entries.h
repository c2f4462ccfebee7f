// The reader entry points that the fuzz targets and their replay test drive:
// each takes one input as bytes and must never read or write out of bounds,
// leak or crash, whatever the bytes are.
#pragma once

#include <cstddef>
#include <cstdint>

// First byte: which container reader (0 Frame.kr, 1 Pelko.kr, 2 Button.kr,
// by its value mod 3); the rest: the file.
void fuzzContainer(const uint8_t* data, size_t size);
// The bytes are a file holding one picture record at offset 0.
void fuzzPictureRecord(const uint8_t* data, size_t size);
// The bytes are a BMP file.
void fuzzBitmapFile(const uint8_t* data, size_t size);
