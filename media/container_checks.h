// Pieces the three container readers share: the offset table, the check
// that offsets point at picture records inside the file, and the record of
// why the last reading refused.
#pragma once

#include <cstdint>

#include "media/byte_reader.h"
#include "media/refusal.h"

// Reads n and then n offsets into a new table (free it with freeOffsetTable).
// Refusal::NONE with the table; TABLE_PAST_END when n cannot be read or the
// file cannot hold n offsets, TOO_FEW_ENTRIES when n is below `minimum`,
// NO_MEMORY when no table can be had. Only NONE gives a table.
Refusal readOffsetTable(ByteReader& in, uint32_t minimum, uint32_t** table, uint32_t* count);

// True when each of the first `used` offsets leaves room for a picture
// record's header and colour table before the file's end.
bool offsetsInside(const ByteReader& in, const uint32_t* table, uint32_t used);

// True when the 4 bytes read equal `expected` (4 characters).
bool sameTag(const uint8_t* read, const char* expected);

// Keeps the reason lastContainerRefusal gives; returns false for the reader
// to pass on.
bool refuseContainer(Refusal reason);
// Marks the last reading as sound; returns true.
bool acceptContainer();
