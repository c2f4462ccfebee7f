// Why a reader or decoder refused its input: one fixed reason per check, so
// that a caller or a test can tell which check spoke. The readers keep their
// 1/0 results and warnings; the reason is kept beside them, without memory.
// Header only: the container tools give the same reasons for the same files.
#pragma once

#include <cstdint>

enum class Refusal : uint8_t {
  NONE,       // the last reading succeeded
  NO_FILE,    // no file given, or it could not be opened
  NO_MEMORY,  // no memory for a table or buffer
  // containers
  BAD_MAGIC,             // shorter than 8 bytes, or not "KRBM"
  BAD_TYPE_TAG,          // Frame.kr without "KFRM", Button.kr without "KBTN"
  TOO_FEW_ENTRIES,       // n below the kind's minimum
  TABLE_PAST_END,        // the file cannot hold n offsets
  TABLES_CUT,            // the file ends inside the colours, names, motion headers or speech lines
  FORM_NAME_UNENDED,     // a form name without its NUL in 25 bytes
  MOTION_PICTURE_COUNT,  // a motion with 0 or more than 4 pictures
  MOTION_LENGTH,         // a motion of no frames
  MOTION_OUTSIDE_FORM,   // a motion's pictures reach past its form's block
  FRAMES_PAST_END,       // a frame sequence runs past the file's end
  FRAME_PAST_COUNT,      // a frame shows a picture at or above its motion's count
  OFFSET_OUTSIDE,        // an offset leaves no room for a picture record before the end
  PICTURE_REFUSED,       // a picture decoded while reading was refused (its decoder says why)
  // picture records and BMP files
  RECORD_CUT,         // the record's or the BMP's headers run past the file's end
  BAD_SIDE,           // a width or height outside 1..MAX_PICTURE_SIDE
  PIXEL_COUNT_SHORT,  // fewer pixel bytes than the rows need
  PIXELS_PAST_END,    // the pixel data runs past the file's end
  NOT_BMP,            // no "BM" signature
  BAD_INFO_HEADER,    // an info header under 40 bytes
  BAD_PLANES,         // not one plane
  COMPRESSED,         // run-length or other compression, or bit fields at a depth without them
  BAD_DEPTH,          // bits per pixel other than 1, 4, 8, 16, 24 or 32
  COLOUR_TABLE_CUT,   // the colour table runs past the file's end
};

// A short name for messages and test output.
inline const char* refusalName(Refusal reason) {
  switch (reason) {
    case Refusal::NONE:
      return "none";
    case Refusal::NO_FILE:
      return "no file";
    case Refusal::NO_MEMORY:
      return "no memory";
    case Refusal::BAD_MAGIC:
      return "bad magic";
    case Refusal::BAD_TYPE_TAG:
      return "bad type tag";
    case Refusal::TOO_FEW_ENTRIES:
      return "too few entries";
    case Refusal::TABLE_PAST_END:
      return "offset table past the end";
    case Refusal::TABLES_CUT:
      return "tables cut short";
    case Refusal::FORM_NAME_UNENDED:
      return "form name without NUL";
    case Refusal::MOTION_PICTURE_COUNT:
      return "motion picture count";
    case Refusal::MOTION_LENGTH:
      return "motion without frames";
    case Refusal::MOTION_OUTSIDE_FORM:
      return "motion outside its form's block";
    case Refusal::FRAMES_PAST_END:
      return "frames past the end";
    case Refusal::FRAME_PAST_COUNT:
      return "frame past the picture count";
    case Refusal::OFFSET_OUTSIDE:
      return "offset outside the file";
    case Refusal::PICTURE_REFUSED:
      return "picture refused";
    case Refusal::RECORD_CUT:
      return "headers cut short";
    case Refusal::BAD_SIDE:
      return "bad side";
    case Refusal::PIXEL_COUNT_SHORT:
      return "pixel count short of the rows";
    case Refusal::PIXELS_PAST_END:
      return "pixels past the end";
    case Refusal::NOT_BMP:
      return "not a BMP";
    case Refusal::BAD_INFO_HEADER:
      return "bad info header";
    case Refusal::BAD_PLANES:
      return "bad planes";
    case Refusal::COMPRESSED:
      return "compressed";
    case Refusal::BAD_DEPTH:
      return "bad depth";
    case Refusal::COLOUR_TABLE_CUT:
      return "colour table cut short";
  }
  return "?";
}
