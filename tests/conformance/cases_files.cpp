// File operations the save and the data-file opening rely on: exclusive
// creation, write and flush, one-step replace, attributes, final paths and
// the handle-to-stream bridge. Names are made in the current folder with a
// prefix of this run and removed at the end of each case.
#include <cstring>
#include <string>

#include "tests/conformance/conformance.h"

namespace {

// The prefix is constant, so each case passes words no other case uses. A file left under one of
// these names makes a later CREATE_NEW on it fail.
std::string fileName(const char* what) { return std::string("conformance-files-") + what + ".tmp"; }

// Share mode 0 locks the name while the handle is open. The cases close it before they delete the
// file or read it through another handle.
HANDLE make(const std::string& name, DWORD disposition) {
  return CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// CREATE_ALWAYS empties an existing file first, so leftovers don't matter here. The terminating
// zero is not written.
bool put(const std::string& name, const char* text) {
  HANDLE file = make(name, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, text, DWORD(std::strlen(text)), &written, nullptr);
  // CloseHandle stands first in the chain so that the handle is closed even when the write failed.
  return CloseHandle(file) && ok && written == std::strlen(text);
}

std::string contents(const std::string& name) {
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<none>";
  char buffer[64] = {};
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
  CloseHandle(file);
  return std::string(buffer, read);
}

}  // namespace

CONFORMANCE_CASE(files_create_new_refuses_a_taken_name) {
  const std::string name = fileName("new");
  HANDLE first = make(name, CREATE_NEW);
  CHECK(first != INVALID_HANDLE_VALUE);
  // The first handle is still open without sharing, yet the error expected below is that of a
  // taken name and not a sharing violation.
  HANDLE second = make(name, CREATE_NEW);
  CHECK(second == INVALID_HANDLE_VALUE);
  CHECK_EQ_NUMBER(GetLastError(), ERROR_FILE_EXISTS, "the error of a taken name");
  CHECK(CloseHandle(first));
  CHECK(DeleteFileA(name.c_str()));
  CHECK(!DeleteFileA(name.c_str()));
  CHECK_EQ_NUMBER(GetLastError(), ERROR_FILE_NOT_FOUND, "deleting a missing file");
}

CONFORMANCE_CASE(files_written_bytes_are_flushed_sized_and_read_back) {
  const std::string name = fileName("bytes");
  HANDLE file = make(name, CREATE_NEW);
  CHECK(file != INVALID_HANDLE_VALUE);
  unsigned char bytes[48];
  // The values run from 0 to 235 without repeating. They include 0 and 10, so a layer that stops
  // at a zero byte or translates line ends would be noticed.
  for (int i = 0; i < 48; ++i) bytes[i] = (unsigned char)(i * 5);
  DWORD written = 0;
  CHECK(WriteFile(file, bytes, sizeof bytes, &written, nullptr));
  CHECK_EQ_NUMBER(written, 48, "bytes written");
  CHECK(FlushFileBuffers(file));
  // Starts at 7 so that the 0 checked below must have been written by GetFileSize.
  DWORD high = 7;
  CHECK_EQ_NUMBER(GetFileSize(file, &high), 48, "size");
  CHECK_EQ_NUMBER(high, 0, "size, high part");
  CHECK_EQ_NUMBER(GetFileType(file), FILE_TYPE_DISK, "a file's type");
  // Writing left the file pointer at 48. Without this step the read below would start at the end
  // and give 0 bytes.
  CHECK_EQ_NUMBER(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0, "back to the start");
  // Larger than the file, so the read has to succeed with a short count: 48 of 64.
  unsigned char back[64] = {};
  DWORD read = 0;
  CHECK(ReadFile(file, back, sizeof back, &read, nullptr));
  CHECK_EQ_NUMBER(read, 48, "bytes read up to the end");
  CHECK(std::memcmp(back, bytes, 48) == 0);
  // Reading at the end counts as success with 0 bytes, not as a failure.
  CHECK(ReadFile(file, back, sizeof back, &read, nullptr));
  CHECK_EQ_NUMBER(read, 0, "a read at the end");
  CHECK(CloseHandle(file));
  DeleteFileA(name.c_str());
}

CONFORMANCE_CASE(files_move_replaces_only_when_asked_in_one_step) {
  const std::string from = fileName("from"), to = fileName("to");
  CHECK(put(from, "new"));
  CHECK(put(to, "old"));
  // Without the replace flag the move must fail and leave both files alone: the next move still
  // needs the source.
  CHECK(!MoveFileExA(from.c_str(), to.c_str(), 0));
  CHECK_EQ_NUMBER(GetLastError(), ERROR_ALREADY_EXISTS, "moving onto a taken name");
  CHECK_EQ_TEXT(contents(to), "old", "the target after a refused move");
  CHECK(MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  CHECK_EQ_TEXT(contents(to), "new", "the target after the replace");
  // A replace done by copying would leave the old name behind, so it has to be gone.
  CHECK_EQ_NUMBER(GetFileAttributesA(from.c_str()), INVALID_FILE_ATTRIBUTES, "the moved name");
  CHECK_EQ_NUMBER(GetLastError(), ERROR_FILE_NOT_FOUND, "the moved name's error");
  CHECK(MoveFileExA(to.c_str(), from.c_str(), 0));  // onto a free name
  CHECK_EQ_TEXT(contents(from), "new", "moved onto a free name");
  // The last move gave the file its first name back, so this is the only one left to delete.
  DeleteFileA(from.c_str());
}

CONFORMANCE_CASE(files_attributes_tell_files_from_folders) {
  const std::string name = fileName("attributes");
  CHECK(put(name, "x"));
  DWORD file = GetFileAttributesA(name.c_str());
  CHECK(file != INVALID_FILE_ATTRIBUTES);
  CHECK((file & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) == 0);
  DWORD folder = GetFileAttributesA(".");
  // INVALID_FILE_ATTRIBUTES has all bits set, so the folder bit alone would also pass for a failed
  // call.
  CHECK(folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY));
  // A folder is not opened as a file.
  CHECK(CreateFileA(".", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                    nullptr) == INVALID_HANDLE_VALUE);
  DeleteFileA(name.c_str());
}

CONFORMANCE_CASE(files_final_path_ends_in_the_name_and_asks_for_room) {
  const std::string name = fileName("final");
  HANDLE file = make(name, CREATE_NEW);
  CHECK(file != INVALID_HANDLE_VALUE);
  char path[1024] = {};
  DWORD length = GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  // On success the length leaves out the terminating zero, so it stays below the buffer size.
  // Being longer than the name, it also keeps the subtraction below from wrapping.
  CHECK(length > name.size() && length < sizeof path);
  CHECK_EQ_NUMBER(std::strlen(path), length, "the length returned");
  // Takes the name and the one character before it. The name has 27 characters, so the tail is the
  // last 28 of the path and must begin with a separator.
  std::string tail = std::string(path).substr(length - name.size() - 1);
  CHECK(tail == "\\" + name || tail == "/" + name);
  char tiny[4];
  // When the buffer is too small the call returns the size it needs, which is how a caller learns
  // how much to allocate.
  CHECK(GetFinalPathNameByHandleA(file, tiny, sizeof tiny, 0) > sizeof tiny);
  CHECK(CloseHandle(file));
  DeleteFileA(name.c_str());
}

CONFORMANCE_CASE(files_a_handle_becomes_a_stream) {
  const std::string name = fileName("stream");
  CHECK(put(name, "stream"));
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  CHECK(file != INVALID_HANDLE_VALUE);
  // From here the descriptor owns the handle, and after _fdopen the stream owns the descriptor.
  // Only fclose may close them; a CloseHandle as well would close the handle twice.
  int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  CHECK(descriptor >= 0);
  FILE* stream = _fdopen(descriptor, "rb");
  CHECK(stream != nullptr);
  // Eight zeroed bytes with at most 7 read into them keep the text terminated. Asking for 7 and
  // getting 6 also shows that the stream ends where the file does.
  char text[8] = {};
  if (stream) {
    CHECK_EQ_NUMBER(std::fread(text, 1, 7, stream), 6, "bytes through the stream");
    std::fclose(stream);  // closes the handle too
  }
  CHECK_EQ_TEXT(text, "stream", "the stream's contents");
  CHECK(DeleteFileA(name.c_str()));  // nothing holds it open any more
}
