// The entry points that the fuzz targets and their replay test drive: each
// takes one input as bytes and must never read or write out of bounds, leak
// or crash, whatever the bytes are. Those that can tell a wrong result from a
// right one check it too and abort on a wrong one, so that the fuzzer keeps
// the input as a find.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- readers ---------------------------------------------------------------
// First byte: which container reader (0 Frame.kr, 1 Pelko.kr, 2 Button.kr,
// by its value mod 3); the rest: the file.
void fuzzContainer(const uint8_t* data, size_t size);
// The bytes are a file holding one picture record at offset 0.
void fuzzPictureRecord(const uint8_t* data, size_t size);
// The bytes are a BMP file.
void fuzzBitmapFile(const uint8_t* data, size_t size);

// ---- the game's own records and texts ------------------------------------------
// The first 48 bytes are SaveData.dat as read (a shorter file reads as
// zeros); every byte after them is a care action or a stretch of time for
// the restored creature. Checks the record's round trip and that no value
// leaves its range.
void fuzzSaveRecord(const uint8_t* data, size_t size);
// The bytes fill the speech table, 32 bytes a line; every line is said.
// Checks the balloon's split against the one the packer checks texts with.
void fuzzSpeech(const uint8_t* data, size_t size);
// First byte: the font height (1..64, 0 the game's 12); second: weight and
// mode; the rest: Shift-JIS bytes drawn with TextOutA. Checks that nothing is
// drawn outside the text's cells.
void fuzzTextOut(const uint8_t* data, size_t size);
// First byte even: the rest is a picture record whose opaque pixels shape an
// image button's window region, checked pixel by pixel against the rule;
// odd: the rest is a series of rectangles combined by CombineRgn, checked
// pixel by pixel against a plain pixel set.
void fuzzMaskRegion(const uint8_t* data, size_t size);

// ---- the container tools (fuzz_tool_entries.cpp) ----------------------------------
// The bytes are a manifest beside a small picture and the default text
// tables. A manifest the packer takes must pack into a container that
// decodes back to the same bytes and that the game's reader takes.
void fuzzManifest(const uint8_t* data, size_t size);
// First byte: which table (form names, speech, letters, mod 3); the rest: a
// text table file. A table the packer takes must fit its fields and come
// back the same after writing and reading it again.
void fuzzTextTable(const uint8_t* data, size_t size);

// Called after each input: puts back the state that outlives a run (the
// display's record of message boxes), so that a run frees all it allocates.
void fuzzEndRun();
// Ends the run as a find: prints what went wrong and aborts.
[[noreturn]] void fuzzFault(const char* what);
