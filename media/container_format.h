// The byte layout of the three data containers and of their picture records,
// shared by the game's readers and the container tools, so that both read the
// same format. Header only, with no platform dependency.
//
// Every container starts with "KRBM"; numbers are little-endian; an offset is
// a byte position from the file's start where a picture record lies.
//   Frame.kr:  "KRBM" "KFRM" n, n offsets, 8 unused bytes, 8 colours (r, g, b).
//   Button.kr: "KRBM" "KBTN" n, n offsets.
//   Pelko.kr:  "KRBM" stamp n, n offsets, 8 unused bytes, 25 form names of 25
//              bytes, 10 motion headers (first, count, length), the 10 frame
//              sequences, 288 speech lines and 192 letter lines of 32 bytes.
#pragma once

#include <cstdint>

#define CONTAINER_MAGIC "KRBM"
#define FRAME_TYPE_TAG "KFRM"
#define BUTTON_TYPE_TAG "KBTN"

// Bytes before the offset table: the magic, the type tag or stamp, and n.
const uint32_t CONTAINER_HEADER_BYTES = 12;
// The unread bytes between the offset table and the tables after it.
const uint32_t CONTAINER_GAP_BYTES = 8;

// Offsets a container must hold at least. Pelko.kr needs 24, and one
// picture per form besides (48) for its motions to have pictures.
const uint32_t FRAME_MIN_OFFSETS = 38;
const uint32_t BUTTON_MIN_OFFSETS = 41;
const uint32_t CREATURE_MIN_OFFSETS = 24;

const int FORM_BLOCKS = 24;  // forms with pictures in Pelko.kr: each has a block of pictures and a portrait
const int SKIN_COLOUR_COUNT = 8;
const int FORM_NAME_COUNT = 25;
const int FORM_NAME_BYTES = 25;
const int MOTION_COUNT = 10;
const int MAX_MOTION_PICTURES = 4;
const int SPEECH_LINE_COUNT = 288;
const int LETTER_LINE_COUNT = 192;
const int TEXT_LINE_BYTES = 32;  // a speech or letter line as stored

// Largest width or height a picture may have; anything above is refused as
// damaged data. The game's whole window is 200 x 200.
const int32_t MAX_PICTURE_SIDE = 4096;

// Bytes of a container picture record before its pixels: 4 unused, the pixel
// count, width, height, then 256 colours of 4 bytes.
const uint32_t PICTURE_RECORD_HEADER_BYTES = 16;
const uint32_t PICTURE_COLOUR_TABLE_BYTES = 256 * 4;
const uint32_t PICTURE_RECORD_FIXED_BYTES = PICTURE_RECORD_HEADER_BYTES + PICTURE_COLOUR_TABLE_BYTES;

// Pictures per form of a Pelko.kr table of n entries: (n - 24) / 24.
inline uint32_t picturesPerFormOf(uint32_t entries) {
  return entries < uint32_t(FORM_BLOCKS) ? 0 : (entries - uint32_t(FORM_BLOCKS)) / uint32_t(FORM_BLOCKS);
}

// Bytes of one stored 8-bit pixel row of a picture record: padded to 4.
inline uint32_t recordRowBytes(int32_t width) { return (uint32_t(width) + 3) / 4 * 4; }
