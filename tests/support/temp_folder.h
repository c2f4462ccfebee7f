// Temporary folders for tests: a fresh folder removed with everything in it
// when the test ends, and a guard that works inside one and goes back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class TempFolder {
 public:
  // A new folder /tmp/kerulino-<purpose>-XXXXXX; aborts when none can be made.
  explicit TempFolder(const char* purpose = "test");
  // Removes the folder and its contents, giving back write permission that a
  // test took away, so nothing is left behind.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes the bytes (or text) to name and returns its full path.
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  std::string writeText(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

// Makes `folder` the current directory until it goes, then returns to the
// previous one; aborts when either change fails.
class EnteredFolder {
 public:
  explicit EnteredFolder(const std::string& folder);
  ~EnteredFolder();
  EnteredFolder(const EnteredFolder&) = delete;
  EnteredFolder& operator=(const EnteredFolder&) = delete;

 private:
  std::string previous_;
};

}  // namespace testsupport
