/*
 * Turns a text manifest, with its pictures and text tables, into a Container, and writes a
 * Container back in the same form. loadManifest first parses the lines, judging each keyword by
 * the kind given at the top, then checks that nothing required is missing, and only then loads the
 * pictures and calls validateContainer. Entries that name the same file share one picture, and
 * writeManifest keeps that sharing by writing each picture once, under the name of the first entry
 * that uses it. A failed load can leave the container partly filled.
 */
#include "tools/manifest.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "tools/entry_names.h"
#include "tools/text_table.h"

namespace krtools {

namespace {

// "a/b/m.txt" gives "a/b" and "m.txt" gives ".". "/m.txt" gives an empty folder, which still works
// because resolve adds its own slash: "/x.png".
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string resolve(const std::string& folder, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return folder + "/" + name;
}

bool parseNumber(const std::string& word, long long low, long long high, long long& value) {
  // At most 12 digits keeps the value below 10^12, so the sum cannot overflow a long long. Only
  // digits pass, so signs are refused, while "007" counts as 7.
  if (word.empty() || word.size() > 12) return false;
  value = 0;
  for (char ch : word) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  return value >= low && value <= high;
}

// "ABCD" (4 printable characters) or "hex:" and 2 digits per byte.
bool parseBytes(const std::string& word, uint8_t* out, size_t n) {
  // The prefix alone chooses the form, and the length must then fit exactly: 4 + 2 * 4 = 12
  // characters for 4 bytes, 20 for 8 bytes.
  if (word.compare(0, 4, "hex:") == 0) {
    if (word.size() != 4 + 2 * n) return false;
    for (size_t i = 0; i < n; ++i) {
      unsigned v = 0;
      if (std::sscanf(word.c_str() + 4 + 2 * i, "%2x", &v) != 1) return false;
      out[i] = uint8_t(v);
    }
    return true;
  }
  if (word.size() != n) return false;
  for (size_t i = 0; i < n; ++i) out[i] = uint8_t(word[i]);
  return true;
}

std::string bytesWord(const uint8_t* data, size_t n) {
  bool printable = true;
  // A space counts as unprintable here, because loadManifest splits lines at blanks and would read
  // the word back as two.
  for (size_t i = 0; i < n; ++i)
    if (data[i] <= ' ' || data[i] > '~') printable = false;
  if (printable) return std::string(reinterpret_cast<const char*>(data), n);
  std::string s = "hex:";
  char buf[3];
  for (size_t i = 0; i < n; ++i) {
    // Two digits even for small bytes (10 gives "0a"), since parseBytes reads fixed pairs.
    std::snprintf(buf, sizeof buf, "%02x", data[i]);
    s += buf;
  }
  return s;
}

}  // namespace

bool loadManifest(const std::string& path, Container& c, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the manifest";
    return false;
  }
  // Entries, pictures and motion frames are appended below, so anything left in c from before
  // would mix with the new contents.
  c = Container{};
  std::string folder = folderOf(path);
  std::string line;
  int lineNo = 0;
  bool haveKind = false, haveEntries = false;
  std::vector<std::string> entryFiles;
  // The line of each picture is kept because its PNG is opened only after the last line is read,
  // when lineNo no longer points to it.
  std::vector<int> entryLines;
  std::vector<bool> colourSet(8, false), motionSet(MOTION_COUNT, false);
  std::map<std::string, int> textLine;  // keyword -> line it was given on
  auto fail = [&](const std::string& msg) {
    error = path + ":" + std::to_string(lineNo) + ": " + msg;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    std::string word;
    // A # starts a comment only at the beginning of a word, so "a#b.png" stays whole. File names
    // cannot contain blanks.
    while (words >> word) {
      if (word[0] == '#') break;  // the rest of the line is a comment
      w.push_back(word);
    }
    if (w.empty()) continue;
    const std::string& key = w[0];
    long long a = 0, b = 0, v = 0;
    if (key == "kind") {
      if (haveKind) return fail("kind given twice");
      if (w.size() != 2) return fail("expected: kind frame|button|creature");
      if (w[1] == "frame")
        c.kind = ContainerKind::Frame;
      else if (w[1] == "button")
        c.kind = ContainerKind::Button;
      else if (w[1] == "creature")
        c.kind = ContainerKind::Creature;
      else
        return fail("unknown kind '" + w[1] + "'");
      haveKind = true;
      continue;
    }
    // The keywords below are accepted or refused by kind, so the kind has to be known before them.
    if (!haveKind) return fail("the manifest must begin with its kind");
    if (key == "entries") {
      if (haveEntries) return fail("entries given twice");
      if (w.size() != 2 || !parseNumber(w[1], 1, 100000, v))
        return fail("expected: entries <count 1..100000>");
      // An empty name marks an entry that has no picture yet; the tests for a repeated and for a
      // missing picture both rely on it.
      entryFiles.assign(size_t(v), "");
      entryLines.assign(size_t(v), 0);
      haveEntries = true;
    } else if (key == "picture") {
      if (!haveEntries) return fail("entries must come before the pictures");
      if (w.size() != 3 || !parseNumber(w[1], 0, 99999, a))
        return fail("expected: picture <entry> <file.png>");
      if (size_t(a) >= entryFiles.size())
        return fail("entry " + w[1] + " is past the " + std::to_string(entryFiles.size()) + " entries");
      if (!entryFiles[size_t(a)].empty()) return fail("entry " + w[1] + " given twice");
      entryFiles[size_t(a)] = resolve(folder, w[2]);
      entryLines[size_t(a)] = lineNo;
    } else if (key == "colour") {
      if (c.kind != ContainerKind::Frame) return fail("only a frame container has colours");
      long long r = 0, g = 0, bl = 0;
      if (w.size() != 5 || !parseNumber(w[1], 0, 7, a) || !parseNumber(w[2], 0, 255, r) ||
          !parseNumber(w[3], 0, 255, g) || !parseNumber(w[4], 0, 255, bl))
        return fail("expected: colour <0..7> <red> <green> <blue>");
      if (colourSet[size_t(a)]) return fail("colour " + w[1] + " given twice");
      colourSet[size_t(a)] = true;
      c.skinColours[size_t(a)] = Rgb{uint8_t(r), uint8_t(g), uint8_t(bl)};
    } else if (key == "stamp") {
      if (c.kind != ContainerKind::Creature) return fail("only a creature container has a stamp");
      if (w.size() != 2 || !parseBytes(w[1], c.stamp.data(), 4))
        return fail("expected: stamp <4 characters> or stamp hex:<8 digits>");
    } else if (key == "gap") {
      if (c.kind == ContainerKind::Button) return fail("a button container has no gap");
      if (w.size() != 2 || !parseBytes(w[1], c.gap.data(), 8)) return fail("expected: gap hex:<16 digits>");
    } else if (key == "motion") {
      if (c.kind != ContainerKind::Creature) return fail("only a creature container has motions");
      if (w.size() < 5 || !parseNumber(w[1], 0, MOTION_COUNT - 1, a) || !parseNumber(w[2], 0, 99999, b) ||
          !parseNumber(w[3], 1, MAX_MOTION_PICTURES, v))
        return fail("expected: motion <0..9> <first picture> <count 1..4> <frame>...");
      if (motionSet[size_t(a)]) return fail("motion " + w[1] + " given twice");
      motionSet[size_t(a)] = true;
      MotionEntry& m = c.motions[size_t(a)];
      m.firstPicture = uint32_t(b);
      m.pictureCount = uint32_t(v);
      // Frames are checked against this motion's own picture count. "motion 2 10 3 0 1 2 1" sets
      // first picture 10, count 3 and frames 0, 1, 2, 1; a frame of 3 would be refused.
      for (size_t i = 4; i < w.size(); ++i) {
        long long f = 0;
        if (!parseNumber(w[i], 0, v - 1, f))
          return fail("frame '" + w[i] + "' is not a picture 0.." + std::to_string(v - 1));
        m.frames.push_back(uint8_t(f));
      }
    } else if (key == "names" || key == "speech" || key == "letters") {
      if (c.kind != ContainerKind::Creature) return fail("only a creature container has texts");
      if (w.size() != 2) return fail("expected: " + key + " <file.txt>");
      if (textLine.count(key)) return fail(key + " given twice");
      textLine[key] = lineNo;
      TextKind kind = key == "names"    ? TextKind::FormName
                      : key == "speech" ? TextKind::Speech
                                        : TextKind::Letter;
      std::vector<std::string>& out = key == "names" ? c.formNames : key == "speech" ? c.speech : c.letters;
      std::string why;
      // The table is read at once, so a fault in it is reported with the line that names it.
      if (!readTextTable(resolve(folder, w[1]), kind, out, why)) return fail(why);
    } else {
      return fail("unknown keyword '" + key + "'");
    }
  }
  if (!haveKind || !haveEntries) {
    error = path + ": the manifest needs its kind and its entries";
    return false;
  }
  // For other kinds the loop ends before its first step. What is missing belongs to no line, so
  // these messages give only the path; the comma expression sets error and then returns false.
  for (size_t i = 0; i < colourSet.size() && c.kind == ContainerKind::Frame; ++i)
    if (!colourSet[i]) return error = path + ": colour " + std::to_string(i) + " is missing", false;
  if (c.kind == ContainerKind::Creature) {
    for (int m = 0; m < MOTION_COUNT; ++m)
      if (!motionSet[size_t(m)]) return error = path + ": motion " + std::to_string(m) + " is missing", false;
    for (const char* k : {"names", "speech", "letters"})
      if (!textLine.count(k))
        return error = path + ": the '" + std::string(k) + "' text table is missing", false;
  }
  // Maps each resolved path to its index in c.pictures. If entries 0, 1 and 2 name a.png, b.png
  // and a.png, two pictures are loaded and c.entries becomes 0, 1, 0. Paths are compared as text,
  // so one file spelled in two ways is loaded twice.
  std::map<std::string, uint32_t> loaded;
  for (size_t i = 0; i < entryFiles.size(); ++i) {
    if (entryFiles[i].empty())
      return error = path + ": entry " + std::to_string(i) + " has no picture", false;
    auto it = loaded.find(entryFiles[i]);
    if (it != loaded.end()) {
      c.entries.push_back(it->second);
      continue;
    }
    IndexedImage image;
    std::string why;
    if (!readIndexedPng(entryFiles[i], image, why))
      return error = path + ":" + std::to_string(entryLines[i]) + ": " + why, false;
    // The index is taken before push_back, while the size is still the new picture's position.
    loaded[entryFiles[i]] = uint32_t(c.pictures.size());
    c.entries.push_back(uint32_t(c.pictures.size()));
    c.pictures.push_back(std::move(image));
  }
  std::string why = validateContainer(c);
  if (!why.empty()) return error = path + ": " + why, false;
  return true;
}

bool writeManifest(const Container& c, const std::string& folder, std::string& error) {
  // The text is collected in memory and saved last, so a failure in a picture or text table leaves
  // manifest.txt unwritten.
  std::ostringstream m;
  m << "# " << kindName(c.kind) << " container, as extracted by kerulino-dump\n";
  m << "kind " << kindName(c.kind) << "\n";
  if (c.kind == ContainerKind::Creature) m << "stamp " << bytesWord(c.stamp.data(), 4) << "\n";
  if (c.kind != ContainerKind::Button) m << "gap " << bytesWord(c.gap.data(), 8) << "\n";
  if (c.kind == ContainerKind::Frame)
    for (size_t i = 0; i < 8; ++i)
      m << "colour " << i << " " << int(c.skinColours[i].r) << " " << int(c.skinColours[i].g) << " "
        << int(c.skinColours[i].b) << "\n";
  m << "entries " << c.entries.size() << "\n";
  // An empty name means that the picture has no PNG yet.
  std::vector<std::string> fileOf(c.pictures.size());
  for (size_t i = 0; i < c.entries.size(); ++i) {
    uint32_t p = c.entries[i];
    if (p == NO_PICTURE)
      return error = "entry " + std::to_string(i) +
                     ": its picture record is damaged (the game never reads it), and a manifest "
                     "needs a picture for every entry",
             false;
    if (p >= c.pictures.size()) return error = "entry names no picture", false;
    // Entries 0, 1, 0 give two PNG files but three picture lines, the first and last naming the
    // same file. Names must differ between pictures, or a later PNG would replace an earlier one.
    if (fileOf[p].empty()) {
      fileOf[p] = entryName(c, i) + ".png";
      if (!writeIndexedPng(folder + "/" + fileOf[p], c.pictures[p], error)) return false;
    }
    m << "picture " << i << " " << fileOf[p] << "\n";
  }
  if (c.kind == ContainerKind::Creature) {
    for (int i = 0; i < MOTION_COUNT; ++i) {
      const MotionEntry& e = c.motions[size_t(i)];
      m << "motion " << i << " " << e.firstPicture << " " << e.pictureCount;
      // The cast makes the stream print a number; a uint8_t would come out as a character. The
      // motion's name goes after a #, which loadManifest skips.
      for (uint8_t f : e.frames) m << " " << int(f);
      m << "   # " << MOTION_NAMES[i] << "\n";
    }
    // These names must match the files written just below, because loadManifest finds the tables
    // by them.
    m << "names form_names.txt\nspeech speech.txt\nletters letters.txt\n";
    if (!writeTextTable(folder + "/form_names.txt", "form names", c.formNames, error) ||
        !writeTextTable(folder + "/speech.txt", "speech lines", c.speech, error) ||
        !writeTextTable(folder + "/letters.txt", "letters", c.letters, error))
      return false;
  }
  std::ofstream out(folder + "/manifest.txt", std::ios::binary);
  out << m.str();
  // One test covers opening too, since a stream that failed to open stays failed.
  if (!out) return error = "cannot write " + folder + "/manifest.txt", false;
  return true;
}

}  // namespace krtools
