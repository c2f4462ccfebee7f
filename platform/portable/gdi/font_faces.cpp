// FreeType, and font files streamed through pread.
#include "platform/portable/gdi/font_faces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>

namespace portable {
namespace detail {

namespace {

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      std::fprintf(stderr, "kerulino: FreeType cannot start; texts are not drawn\n");
      return (FT_Library) nullptr;
    }
    return l;
  }();
  return lib;
}

// Font files are read, not mapped: FreeType keeps in memory only the tables
// it needs (a few kilobytes of a bitmap font, the character map and glyph
// locations of the gothic) instead of every page the mapping touched.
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

FT_Face openStreamed(FT_Library lib, const std::string& path) {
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
  if (FT_Open_Face(lib, &args, 0, &face) != 0) return nullptr;  // FreeType closed the stream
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
  FT_Library lib = library();
  FT_Face face = lib ? openStreamed(lib, path) : nullptr;
  if (!face) reportFontOnce(path, "cannot be opened");
  return face;
}

}  // namespace detail
}  // namespace portable
