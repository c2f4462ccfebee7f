// Font files opened through FreeType, read as they are needed.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace portable {
namespace detail {

// The face of a font file, or null when it cannot be opened; that is said
// once a path on standard error. FT_Done_Face closes it.
FT_Face openFace(const std::string& path);

// Says once a path on standard error that a font file cannot serve.
void reportFontOnce(const std::string& path, const char* why);

}  // namespace detail
}  // namespace portable
