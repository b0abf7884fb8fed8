#include "core/base/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace vestrado {
namespace {
long long gFailAfter = -1;
long long gWrittenSinceHook = 0;
}  // namespace

namespace testing_hooks {
void FailWritesAfter(long long bytes) {
  gFailAfter = bytes;
  gWrittenSinceHook = 0;
}
}  // namespace testing_hooks

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    temp_.clear();
  }
}

bool AtomicFileWriter::Open() {
  Discard();
  failed_ = false;
  written_ = 0;
  std::string pattern = target_.string() + ".tmpXXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    failed_ = true;
    return false;
  }
  temp_ = pattern;
  fchmod(fd, 0644);  // mkstemp makes the file private; ours are ordinary files
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    failed_ = true;
    Discard();
    return false;
  }
  return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
  if (failed_ || file_ == nullptr) {
    failed_ = true;
    return false;
  }
  std::size_t allowed = size;
  if (gFailAfter >= 0) {
    const long long room = gFailAfter - gWrittenSinceHook;
    if (room < static_cast<long long>(size)) allowed = room > 0 ? static_cast<std::size_t>(room) : 0;
  }
  const std::size_t n = allowed > 0 ? std::fwrite(data, 1, allowed, file_) : 0;
  written_ += n;
  gWrittenSinceHook += static_cast<long long>(n);
  if (n != size) failed_ = true;
  return !failed_;
}

bool AtomicFileWriter::Commit() {
  if (file_ == nullptr) return false;
  bool ok = !failed_;
  if (std::fflush(file_) != 0) ok = false;
  if (ok && fsync(fileno(file_)) != 0) ok = false;
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  if (ok) {
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec) ok = false;
  }
  if (ok) {
    temp_.clear();
  } else {
    failed_ = true;
    Discard();
  }
  return ok;
}

bool WriteFileAtomically(const std::filesystem::path& target, const void* data, std::size_t size) {
  AtomicFileWriter writer(target);
  return writer.Open() && writer.Write(data, size) && writer.Commit();
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  // A folder opens as a stream on this system but throws at the first read.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    bytes.clear();
    return false;
  }
  return !in.bad();
}

}  // namespace vestrado
