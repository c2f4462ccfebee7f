// Pieces the three container readers share: the offset table and the check
// that offsets point at picture records inside the file.
#pragma once

#include <cstdint>

#include "media/byte_reader.h"

enum class TableRead { READ, BROKEN, NO_MEMORY };

// Reads n and then n offsets into a new table (free it with freeOffsetTable).
// BROKEN when the reader has failed, n is below `minimum` or the file cannot
// hold n offsets; NO_MEMORY when no table can be had. Only READ gives a table.
TableRead readOffsetTable(ByteReader& in, uint32_t minimum, uint32_t** table, uint32_t* count);

// True when each of the first `used` offsets leaves room for a picture
// record's header and colour table before the file's end.
bool offsetsInside(const ByteReader& in, const uint32_t* table, uint32_t used);

// True when the 4 bytes read equal `expected` (4 characters).
bool sameTag(const uint8_t* read, const char* expected);
