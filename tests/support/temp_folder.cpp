/*
 * Gives a test its own directory, and optionally makes it the working directory, with the cleanup
 * tied to object lifetime. Files are written in binary mode, so their bytes reach the disk
 * unchanged.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder(const char* purpose) {
  // mkdtemp replaces the X characters in place, so the string must be writable and holds the real
  // path afterwards.
  std::string pattern = std::string("/tmp/kerulino-") + purpose + "-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // Runs before the iterator steps into the directory, which needs the permission. Symbolic
    // links are skipped because changing permissions would follow them to a target outside the
    // folder.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return file(name);
}

std::string TempFolder::writeText(const std::string& name, const std::string& text) const {
  std::ofstream out(file(name), std::ios::binary);
  out << text;
  return file(name);
}

EnteredFolder::EnteredFolder(const std::string& folder) {
  char here[4096];
  // The old directory must be read before the change, or there would be nothing to return to.
  if (!getcwd(here, sizeof here) || chdir(folder.c_str()) != 0) std::abort();
  previous_ = here;
}

EnteredFolder::~EnteredFolder() {
  if (chdir(previous_.c_str()) != 0) std::abort();
}

}  // namespace testsupport
