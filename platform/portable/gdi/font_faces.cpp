// FreeType, loaded with dlopen on the first scalable face, and font files
// streamed to it through pread.
#include "platform/portable/gdi/font_faces.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>

namespace portable {
namespace detail {

namespace {

// Linked in, the library, the PNG and Brotli decoders and the maths library
// it pulls in were a megabyte of resident memory in every run, for a font
// that draws only characters the bitmap sets lack.
struct FreeType {
  void* library = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
  template <class F>
  F* get(const char* name) const {
    return library ? reinterpret_cast<F*>(dlsym(library, name)) : nullptr;
  }
  decltype(&::FT_Init_FreeType) FT_Init_FreeType = get<decltype(::FT_Init_FreeType)>("FT_Init_FreeType");
  decltype(&::FT_Open_Face) FT_Open_Face = get<decltype(::FT_Open_Face)>("FT_Open_Face");
  decltype(&::FT_Done_Face) FT_Done_Face = get<decltype(::FT_Done_Face)>("FT_Done_Face");
  decltype(&::FT_Set_Pixel_Sizes) FT_Set_Pixel_Sizes =
      get<decltype(::FT_Set_Pixel_Sizes)>("FT_Set_Pixel_Sizes");
  decltype(&::FT_Get_Char_Index) FT_Get_Char_Index = get<decltype(::FT_Get_Char_Index)>("FT_Get_Char_Index");
  decltype(&::FT_Load_Glyph) FT_Load_Glyph = get<decltype(::FT_Load_Glyph)>("FT_Load_Glyph");
  FT_Library instance = nullptr;
  FreeType() {
    bool usable = FT_Init_FreeType && FT_Open_Face && FT_Done_Face && FT_Set_Pixel_Sizes &&
                  FT_Get_Char_Index && FT_Load_Glyph;
    if (!usable || FT_Init_FreeType(&instance) != 0) {
      instance = nullptr;
      std::fprintf(stderr, "kerulino: FreeType cannot start; texts in the scalable gothic are not drawn\n");
    }
  }
  // Kept for the whole process, as the faces it opens are.
};
const FreeType& freeType() {
  static FreeType* f = new FreeType();
  return *f;
}

// Font files are read, not mapped: FreeType keeps in memory only the tables
// it needs (the character map and glyph locations of the gothic) instead of
// every page the mapping touched.
unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  int fd = int(stream->descriptor.value);
  if (count == 0) return offset > stream->size ? 1 : 0;  // a seek: 0 when it lands in the file
  ssize_t got = pread(fd, buffer, count, off_t(offset));
  return got < 0 ? 0 : (unsigned long)got;
}
void closeFont(FT_Stream stream) {
  close(int(stream->descriptor.value));
  delete stream;
}

FT_Face openStreamed(const FreeType& ft, const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return nullptr;
  }
  FT_Stream stream = new FT_StreamRec();
  stream->size = (unsigned long)st.st_size;
  stream->descriptor.value = fd;
  stream->read = readFont;
  stream->close = closeFont;
  FT_Open_Args args = {};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  FT_Face face = nullptr;
  if (ft.FT_Open_Face(ft.instance, &args, 0, &face) != 0) return nullptr;  // FreeType closed the stream
  return face;
}

}  // namespace

void reportFontOnce(const std::string& path, const char* why) {
  static std::set<std::string>* reported = new std::set<std::string>();
  if (reported->insert(path).second) {
    std::fprintf(stderr, "kerulino: font file %s %s; texts in it are not drawn\n", path.c_str(), why);
  }
}

FT_Face openFace(const std::string& path) {
  const FreeType& ft = freeType();
  FT_Face face = ft.instance ? openStreamed(ft, path) : nullptr;
  if (!face) reportFontOnce(path, "cannot be opened");
  return face;
}

void closeFace(FT_Face face) {
  if (face) freeType().FT_Done_Face(face);
}

FT_Error setPixelSizes(FT_Face face, FT_UInt height) {
  return freeType().FT_Set_Pixel_Sizes(face, 0, height);
}

FT_UInt charIndex(FT_Face face, FT_ULong code) { return freeType().FT_Get_Char_Index(face, code); }

FT_Error loadGlyph(FT_Face face, FT_UInt index, FT_Int32 flags) {
  return freeType().FT_Load_Glyph(face, index, flags);
}

}  // namespace detail
}  // namespace portable
