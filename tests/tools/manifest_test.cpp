/*
 * Checks that a container written out as a manifest with PNG and text files packs back into the
 * same bytes, that the dump is readable, and that broken manifests are refused with their path
 * and, where one line is at fault, its number. The round trip runs from encoded bytes through
 * decoding, dumping, loading and encoding again, with a new scratch folder for each container.
 */
#include "tools/manifest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "container_fixture.h"
#include "tools/container_codec.h"

using namespace krtools;

namespace {

// Dumps c into a folder and packs it again.
std::vector<uint8_t> dumpAndPack(const Container& c, const ScratchFolder& dir) {
  std::string error;
  EXPECT_TRUE(writeManifest(c, dir.path(), error)) << error;
  // Loaded into a new container, so that only what reached the disk can be packed.
  Container again;
  EXPECT_TRUE(loadManifest(dir.file("manifest.txt"), again, error)) << error;
  return encodeContainer(again);
}

std::string readText(const std::string& path) {
  // Binary mode keeps the line ends as written. A file that cannot be opened gives an empty
  // string, which fails the caller's search.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(RoundTrip, DumpingAndPackingGivesTheSameBytes) {
  for (const Container& c : {smallFrame(), smallButtons(), smallCreature()}) {
    std::vector<uint8_t> original = encodeContainer(c);
    Container decoded;
    std::string error;
    // Creature is passed for all three: a frame or button file is recognised by its own tag, and
    // only the creature, whose stamp is free, depends on the argument.
    ASSERT_TRUE(decodeContainer(original, ContainerKind::Creature, decoded, error)) << error;
    ScratchFolder dir;
    EXPECT_EQ(dumpAndPack(decoded, dir), original) << kindName(c.kind);
  }
}

TEST(RoundTrip, DumpWritesOnePngPerRecordAndReadableTexts) {
  Container c = smallFrame();
  ScratchFolder dir;
  std::string error;
  ASSERT_TRUE(writeManifest(c, dir.path(), error)) << error;
  std::string m = readText(dir.file("manifest.txt"));
  EXPECT_NE(m.find("picture 1 dialog_background.png"), std::string::npos);
  EXPECT_NE(m.find("picture 2 dialog_background.png"), std::string::npos);  // shared record
  EXPECT_NE(m.find("colour 1 255 0 128"), std::string::npos);
  IndexedImage img;
  ASSERT_TRUE(readIndexedPng(dir.file("window_skin.png"), img, error)) << error;
  EXPECT_EQ(img, c.pictures[0]);

  Container creature = smallCreature();
  ScratchFolder dir2;
  ASSERT_TRUE(writeManifest(creature, dir2.path(), error)) << error;
  std::string speech = readText(dir2.file("speech.txt"));
  // The dump keeps the break as a backslash and an n, so the entry stays on one line.
  EXPECT_NE(speech.find("\n10\tせりふ10\\nだよ\n"), std::string::npos);
  EXPECT_NE(readText(dir2.file("manifest.txt")).find("picture 48 portrait00.png"), std::string::npos);
}

TEST(Manifest, RefusesWithFileAndLine) {
  const std::string header = "kind frame\n";
  std::string colours;
  for (int i = 0; i < 8; ++i) colours += "colour " + std::to_string(i) + " 1 2 3\n";
  std::string pictures = "entries 38\n";
  for (int i = 0; i < 38; ++i) pictures += "picture " + std::to_string(i) + " p.png\n";
  struct Case {
    std::string text;
    const char* message;
  };
  // The frame without colours also names the absent p.png yet expects the colour message, so
  // completeness has to be checked before the PNGs are read. Such gaps carry no line number, as
  // they show only once the whole manifest is read.
  const Case cases[] = {
      {"entries 38\n", ":1: the manifest must begin with its kind"},
      {"kind skin\n", ":1: unknown kind 'skin'"},
      {header + "entries 38\nsize 3\n", ":3: unknown keyword 'size'"},
      {header + "entries 38\npicture 38 p.png\n", ":3: entry 38 is past the 38 entries"},
      {header + "entries 38\npicture 4 p.png\npicture 4 q.png\n", ":4: entry 4 given twice"},
      {header + "colour 8 1 2 3\n", ":2: expected: colour <0..7>"},
      {header + "colour 0 1 2 300\n", ":2: expected: colour <0..7>"},
      {header + "motion 0 0 1 0\n", ":2: only a creature container has motions"},
      {header + colours + "entries 38\n", ": entry 0 has no picture"},
      {header + pictures, ": colour 0 is missing"},
      {header + colours + pictures, "p.png"},  // the PNG does not exist
      {"kind creature\nentries 48\nmotion 0 0 2 0 1 2\n", ":3: frame '2' is not a picture 0..1"},
      {"kind creature\nentries 48\nnames missing.txt\n", ":3: "},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    std::string path = dir.write("manifest.txt", c.text);
    Container out;
    std::string error;
    EXPECT_FALSE(loadManifest(path, out, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // rfind from position 0 matches only at the start, so each message must begin with the
    // manifest's path.
    EXPECT_EQ(error.rfind(path, 0), 0u) << error;
  }
}

TEST(Manifest, CommentsAndSharedFiles) {
  ScratchFolder dir;
  std::string error;
  ASSERT_TRUE(writeIndexedPng(dir.file("a.png"), patternImage(4, 4, 3, true), error)) << error;
  std::string text = "# buttons\nkind button   # the main window's\n\nentries 41\n";
  // All 41 entries name one file, which must become a single shared picture.
  for (int i = 0; i < 41; ++i) text += "picture " + std::to_string(i) + " a.png\n";
  Container c;
  ASSERT_TRUE(loadManifest(dir.write("m.txt", text), c, error)) << error;
  EXPECT_EQ(c.pictures.size(), 1u);
  EXPECT_EQ(c.entries.size(), 41u);
}
