// The fuzz entries of the container tools: manifests and text tables (see
// fuzz_entries.h).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/containers.h"
#include "tests/fuzz/fuzz_entries.h"
#include "tests/fuzz/fuzz_window.h"
#include "tools/container_codec.h"
#include "tools/core/indexed_png.h"
#include "tools/manifest.h"
#include "tools/text_table.h"

namespace {

// A folder of this process with what a manifest may name: p.png (2 x 2),
// q.png (3 x 1) and the three text tables names.txt, speech.txt and
// letters.txt. Removed when the process ends.
struct ToolFolder {
  std::string path;

  ToolFolder() {
    // The process id keeps fuzzers that run side by side from overwriting each other's files.
    path = (std::filesystem::temp_directory_path() / ("kerulino-fuzz-tools-" + std::to_string(getpid())))
               .string();
    std::filesystem::create_directories(path);
    std::string error;
    krtools::IndexedImage p;
    p.width = 2;
    p.height = 2;
    p.pixels = {0, 1, 2, 1};
    p.paletteSize = 3;
    p.palette[1] = {200, 100, 50};
    p.palette[2] = {10, 20, 30};
    // The copy brings the palette along, so only the size and the pixels need replacing.
    krtools::IndexedImage q = p;
    q.width = 3;
    q.height = 1;
    q.pixels = {1, 0, 2};
    bool ok = krtools::writeIndexedPng(path + "/p.png", p, error) &&
              krtools::writeIndexedPng(path + "/q.png", q, error);
    const struct {
      const char* file;
      krtools::TextKind kind;
    } tables[] = {{"names.txt", krtools::TextKind::FormName},
                  {"speech.txt", krtools::TextKind::Speech},
                  {"letters.txt", krtools::TextKind::Letter}};
    for (const auto& table : tables) {
      std::vector<std::string> entries;
      for (int i = 0; i < krtools::textCount(table.kind); ++i)
        entries.push_back("t" + std::to_string(i) + "\\nx");
      // Form names are written without a line break, so each is cut at the backslash: t0 is left
      // of the first entry.
      if (table.kind == krtools::TextKind::FormName) {
        for (auto& entry : entries) entry = entry.substr(0, entry.find('\\'));
      }
      // Once a step has failed the later writes are skipped, so error still holds the first
      // reason.
      ok = ok && krtools::writeTextTable(path + "/" + table.file, "fuzz", entries, error);
    }
    if (!ok) fuzzFault(("cannot make the tools' fuzz folder: " + error).c_str());
  }
  ~ToolFolder() {
    // The overload with an error code reports failure without throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const ToolFolder& toolFolder() {
  // Made on the first call and shared by both entries from then on. Its destructor runs at a
  // normal exit; abort runs none, so a find leaves the folder in place.
  static ToolFolder folder;
  return folder;
}

bool writeBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = size == 0 || fwrite(data, 1, size, file) == size;
  // fclose comes first so that the file is closed even after a failed write. It also flushes, so a
  // full disk may show only here.
  return fclose(file) == 0 && ok;
}

// The game's reader of the container's kind takes the bytes.
bool gameTakes(const std::vector<uint8_t>& bytes, krtools::ContainerKind kind) {
  // Called for its effect: the headless display is in place before the game's reader runs.
  fuzzWindow();
  FILE* file = tmpfile();
  // Without a temporary file there is no verdict, and true keeps that from being reported as a
  // find.
  if (file == nullptr) return true;
  fwrite(bytes.data(), 1, bytes.size(), file);
  rewind(file);
  bool taken = false;
  switch (kind) {
    case krtools::ContainerKind::Frame:
      taken = readFrameFrom(file, FRAME_FILE_NAME) == 1;
      releaseFramePictures();
      break;
    case krtools::ContainerKind::Button: {
      uint32_t* offsets = nullptr;
      uint32_t count = 0;
      taken = readButtonOffsets(file, &offsets, &count) == 1;
      // The offset table is freed only after a successful read, whereas the other two kinds are
      // released either way.
      if (taken) freeOffsetTable(offsets);
      break;
    }
    default:
      taken = readCreatureFrom(file, CREATURE_FILE_NAME) == 1;
      freeCreatureTables();
      break;
  }
  fclose(file);
  return taken;
}

}  // namespace

void fuzzManifest(const uint8_t* data, size_t size) {
  const std::string manifest = toolFolder().path + "/manifest.txt";
  if (!writeBytes(manifest, data, size)) return;
  krtools::Container container;
  std::string error;
  // Most damaged manifests end here, and that is a correct result as long as the refusal gives a
  // reason.
  if (!krtools::loadManifest(manifest, container, error)) {
    if (error.empty()) fuzzFault("a refused manifest without a reason");
    return;
  }
  if (!krtools::validateContainer(container).empty()) fuzzFault("a packed container fails its own check");
  std::vector<uint8_t> bytes = krtools::encodeContainer(container);
  krtools::Container decoded;
  if (!krtools::decodeContainer(bytes, container.kind, decoded, error))
    fuzzFault("a packed container does not decode");
  // Encoding the decoded container again compares everything that reaches the file, without a
  // field by field comparison of the two containers.
  if (krtools::encodeContainer(decoded) != bytes) fuzzFault("a packed container does not round-trip");
  if (!gameTakes(bytes, container.kind)) fuzzFault("the game refuses a container the packer made");
}

void fuzzTextTable(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const krtools::TextKind kinds[] = {krtools::TextKind::FormName, krtools::TextKind::Speech,
                                     krtools::TextKind::Letter};
  // 0, 1 and 2 pick form names, speech and letters, and higher bytes wrap round: 4 picks speech.
  krtools::TextKind kind = kinds[data[0] % 3];
  const std::string table = toolFolder().path + "/table.txt";
  if (!writeBytes(table, data + 1, size - 1)) return;
  std::vector<std::string> entries;
  std::string error;
  if (!krtools::readTextTable(table, kind, entries, error)) {
    if (error.empty()) fuzzFault("a refused text table without a reason");
    return;
  }
  // From here on the reader has accepted the table, so a wrong count or an entry too long for its
  // field is the reader's error, not the input's.
  if (int(entries.size()) != krtools::textCount(kind))
    fuzzFault("a text table with the wrong number of entries");
  for (const std::string& entry : entries) {
    if (!krtools::checkTextFits(kind, entry).empty())
      fuzzFault("a text table entry that does not fit its field");
  }
  const std::string copy = toolFolder().path + "/copy.txt";
  std::vector<std::string> again;
  if (!krtools::writeTextTable(copy, "copy", entries, error))
    fuzzFault("a read text table cannot be written");
  if (!krtools::readTextTable(copy, kind, again, error))
    fuzzFault("a written text table cannot be read back");
  // Entries are compared, not files: the copy gets its own heading, and the input's comments and
  // blank lines need not survive.
  if (again != entries) fuzzFault("a text table does not come back the same");
}
