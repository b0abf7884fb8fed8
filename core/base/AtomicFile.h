#pragma once
// Writing a file so that a failure never leaves a damaged file behind: the
// bytes go to a temporary file beside the target, every write and the close
// are checked, and only then is the temporary file renamed over the target.
// The file that replaces an old one keeps its group and its permissions (a
// school folder shared by a group stays open to it). Where no such file can
// be made (a folder the user may not write, holding a file the user may
// write; an old file whose group the user cannot give), the old file is
// written in place, once every byte is at hand and the room for them taken.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

struct stat;

namespace vestrado {

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();  // discards the temporary file unless committed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file (or, where none can replace the target, gets
  // ready to write the target in place); false when neither can be done or
  // the target is a read-only file (IsReadOnlyFile).
  bool Open();
  // Appends bytes; false (and the writer failed) when they could not all be written.
  bool Write(const void* data, std::size_t size);
  bool Write(const std::string& text) { return Write(text.data(), text.size()); }
  // Closes, checks and renames over the target. False leaves the old target untouched.
  bool Commit();

  bool Failed() const { return failed_; }
  // True once Open chose to write the old file in place.
  bool InPlace() const { return inPlace_; }
  std::size_t BytesWritten() const { return written_; }
  // The system's error number of the first failure (0 while none, or when
  // the system gave none).
  int Error() const { return error_; }

 private:
  void Discard();
  void Fail(int error);
  bool OpenTemporary(const struct stat* old);
  bool CommitInPlace();
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::FILE* file_ = nullptr;
  bool inPlace_ = false;
  std::string pending_;  // the bytes of an in-place write, written at Commit
  bool failed_ = false;
  std::size_t written_ = 0;
  int error_ = 0;
};

// Writes a whole buffer atomically. On a failure error, when given, receives
// the system's error number (0 when it gave none).
bool WriteFileAtomically(const std::filesystem::path& target, const void* data, std::size_t size,
                         int* error = nullptr);

// True for an existing file that may not be written: no write permission
// for anyone, or none for this user. A writer refuses to replace it.
bool IsReadOnlyFile(const std::filesystem::path& path);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

namespace testing_hooks {
// Makes every atomic writer fail once it has written this many bytes in
// total (negative: never), as the system does with the error number given
// (a full disk unless told otherwise). For the tests of the writers' failure paths.
void FailWritesAfter(long long bytes, int error = 28 /* ENOSPC */);
}  // namespace testing_hooks

}  // namespace vestrado
