// Pictures of one colour, made through the real picture reader from a
// container record the test writes, so that pixel tests know exactly what
// every picture looks like.
#pragma once

#include <cstdint>

#include "media/picture.h"

// Decodes a w x h picture whose every pixel is rgb (0xRRGGBB) into picture,
// with a mask when withMask is 1 (all pixels opaque). Returns 1 on success.
int makeSolidPicture(Picture* picture, int32_t w, int32_t h, uint32_t rgb, int withMask);
