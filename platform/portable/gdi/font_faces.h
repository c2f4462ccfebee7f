// The scalable gothic's faces, through FreeType loaded when first needed:
// the bitmap fonts that draw every text of the game are read by our own
// code, so most runs never load the library.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace portable {
namespace detail {

// The face of a font file, or null when it cannot be opened (or FreeType
// cannot be loaded); that is said once a path on standard error.
FT_Face openFace(const std::string& path);
void closeFace(FT_Face face);

// FreeType's calls on an open face, by their FreeType names.
FT_Error setPixelSizes(FT_Face face, FT_UInt height);
FT_UInt charIndex(FT_Face face, FT_ULong code);
FT_Error loadGlyph(FT_Face face, FT_UInt index, FT_Int32 flags);

// Says once a path on standard error that a font file cannot serve.
void reportFontOnce(const std::string& path, const char* why);

}  // namespace detail
}  // namespace portable
