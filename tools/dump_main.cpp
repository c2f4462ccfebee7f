// kerulino-dump: lists a container's tables and, with --extract, writes its
// pictures as PNG, its texts as UTF-8 and a manifest that packs back into the
// same bytes.
// Usage: kerulino-dump <file.kr> [--creature] [--extract <folder>]
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/container_codec.h"
#include "tools/core/le_bytes.h"
#include "tools/entry_names.h"
#include "tools/manifest.h"
#include "tools/sjis.h"

namespace {

// Returns a placeholder for text that does not convert, so one bad string does not stop the
// listing.
std::string utf8(const std::string& sjis) {
  std::string out;
  return krtools::sjisToUtf8(sjis, out) ? out : "(not Shift-JIS)";
}

// bytes must be the file c was decoded from: the entries in c are indices into c.pictures, so the
// file offsets shown are read again from the raw bytes.
void list(const krtools::Container& c, const std::vector<uint8_t>& bytes) {
  using namespace krtools;
  std::printf("kind      %s\n", kindName(c.kind));
  if (c.kind == ContainerKind::Creature)
    std::printf("stamp     %02x %02x %02x %02x\n", c.stamp[0], c.stamp[1], c.stamp[2], c.stamp[3]);
  std::printf("entries   %zu (%zu distinct pictures)\n", c.entries.size(), c.pictures.size());
  if (c.kind == ContainerKind::Creature) std::printf("per form  %u\n", picturesPerForm(c));
  if (c.kind == ContainerKind::Frame)
    for (size_t i = 0; i < 8; ++i)
      std::printf("colour %zu  %3d %3d %3d\n", i, c.skinColours[i].r, c.skinColours[i].g, c.skinColours[i].b);
  ByteReader r(bytes);
  // The offset table starts at byte 12 with 4 bytes per entry, so entry 3 is read from byte 24.
  r.seek(12);
  for (size_t i = 0; i < c.entries.size(); ++i) {
    // Read before the damaged-record test, so that a skipped entry still moves the reader on and
    // later offsets stay beside their own entries.
    uint32_t offset = r.u32();
    // NO_PICTURE is a marker and not an index, so it must be caught before c.pictures is looked
    // up.
    if (c.entries[i] == NO_PICTURE) {
      std::printf("entry %4zu  offset %8u  damaged record, never read by the game\n", i, offset);
      continue;
    }
    const IndexedImage& p = c.pictures[c.entries[i]];
    std::printf("entry %4zu  offset %8u  %3d x %3d  %s\n", i, offset, p.width, p.height,
                entryName(c, i).c_str());
  }
  // Motions, names, speech and letters are listed for creature containers alone.
  if (c.kind != ContainerKind::Creature) return;
  for (int m = 0; m < MOTION_COUNT; ++m) {
    const MotionEntry& e = c.motions[size_t(m)];
    std::printf("motion %d %-8s first %2u count %u length %2zu frames", m, MOTION_NAMES[m], e.firstPicture,
                e.pictureCount, e.frames.size());
    for (uint8_t f : e.frames) std::printf(" %d", f);
    std::printf("\n");
  }
  for (size_t i = 0; i < c.formNames.size(); ++i)
    std::printf("name %2zu    %s\n", i, utf8(c.formNames[i]).c_str());
  for (size_t i = 0; i < c.speech.size(); ++i) std::printf("speech %3zu  %s\n", i, utf8(c.speech[i]).c_str());
  for (size_t i = 0; i < c.letters.size(); ++i)
    std::printf("letter %3zu  %s\n", i, utf8(c.letters[i]).c_str());
}

}  // namespace

// Returns 2 for a bad command line, 1 when reading, decoding or extracting fails, and 0 on
// success. With --extract the listing is not printed.
int main(int argc, char** argv) {
  const char* input = nullptr;
  const char* extract = nullptr;
  for (int i = 1; i < argc; ++i) {
    // The option needs a value after it; as the last argument it falls through to the usage
    // message.
    if (std::strcmp(argv[i], "--extract") == 0 && i + 1 < argc)
      extract = argv[++i];
    else if (!input && argv[i][0] != '-')
      input = argv[i];
    else {
      // Clearing input sends an argument that fits neither case, such as a second file name, to
      // the usage message even if a file was already given.
      input = nullptr;
      break;
    }
  }
  if (!input) {
    std::fprintf(stderr, "usage: kerulino-dump <file.kr> [--extract <folder>]\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!krtools::readFileBytes(input, bytes)) {
    std::fprintf(stderr, "kerulino-dump: cannot read %s\n", input);
    return 1;
  }
  krtools::Container c;
  std::string error;
  if (!krtools::decodeContainerFile(input, bytes, c, error)) {
    std::fprintf(stderr, "kerulino-dump: %s: %s\n", input, error.c_str());
    return 1;
  }
  if (!extract) {
    list(c, bytes);
    return 0;
  }
  // The result is ignored so that an existing folder can be used again. Parent folders are not
  // created.
  mkdir(extract, 0777);
  if (!krtools::writeManifest(c, extract, error)) {
    std::fprintf(stderr, "kerulino-dump: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
