#include "core/base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vestrado {
namespace {
long long gFailAfter = -1;
long long gWrittenSinceHook = 0;
int gHookError = ENOSPC;
}  // namespace

namespace testing_hooks {
void FailWritesAfter(long long bytes, int error) {
  gFailAfter = bytes;
  gWrittenSinceHook = 0;
  gHookError = error;
}
}  // namespace testing_hooks

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Fail(int error) {
  if (!failed_ && error_ == 0) error_ = error;
  failed_ = true;
}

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

bool IsReadOnlyFile(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // No write permission for anyone is the owner's word even where the
  // system would let this user write (root does).
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

bool AtomicFileWriter::Open() {
  Discard();
  failed_ = false;
  written_ = 0;
  error_ = 0;
  inPlace_ = false;
  pending_.clear();
  // The rename would put a new, writable file where a read-only one was.
  if (IsReadOnlyFile(target_)) {
    Fail(EACCES);
    return false;
  }
  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (OpenTemporary(replacing ? &old : nullptr)) return true;
  // No file can stand in for the old one (the folder may not be written,
  // or the old file's group not given): a file the user may write is
  // written in place, as it is.
  if (!replacing || (error_ != EACCES && error_ != EPERM) || ::access(target_.c_str(), W_OK) != 0) return false;
  failed_ = false;
  error_ = 0;
  inPlace_ = true;
  return true;
}

bool AtomicFileWriter::OpenTemporary(const struct stat* old) {
  std::string pattern = target_.string() + ".tmpXXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    Fail(errno);
    return false;
  }
  temp_ = pattern;
  // The new file takes the old one's group (and, written by root, its
  // owner) before its permissions, which a change of owner may clear.
  if (old != nullptr) {
    const uid_t owner = ::geteuid() == 0 ? old->st_uid : static_cast<uid_t>(-1);
    if ((owner != static_cast<uid_t>(-1) || old->st_gid != ::getegid()) && ::fchown(fd, owner, old->st_gid) != 0) {
      Fail(errno);
      ::close(fd);
      Discard();
      return false;
    }
  }
  // mkstemp makes the file private: a new file is an ordinary one, a
  // replaced file keeps the permissions it had.
  fchmod(fd, old != nullptr ? (old->st_mode & 07777) : 0644);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    Fail(errno);
    ::close(fd);
    Discard();
    return false;
  }
  return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
  if (failed_ || (file_ == nullptr && !inPlace_)) {
    Fail(0);
    return false;
  }
  std::size_t allowed = size;
  if (gFailAfter >= 0) {
    const long long room = gFailAfter - gWrittenSinceHook;
    if (room < static_cast<long long>(size)) allowed = room > 0 ? static_cast<std::size_t>(room) : 0;
  }
  errno = 0;
  std::size_t n = 0;
  if (inPlace_) {
    pending_.append(static_cast<const char*>(data), allowed);
    n = allowed;
  } else if (allowed > 0) {
    n = std::fwrite(data, 1, allowed, file_);
  }
  const int error = allowed < size ? gHookError : errno;
  written_ += n;
  gWrittenSinceHook += static_cast<long long>(n);
  if (n != size) Fail(error);
  return !failed_;
}

bool AtomicFileWriter::CommitInPlace() {
  std::string bytes;
  bytes.swap(pending_);
  inPlace_ = false;
  if (failed_) {
    Fail(0);
    return false;
  }
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(errno);
    return false;
  }
  // The room comes first: a full disk refuses here, before a byte of the
  // old file changes. A file system that cannot reserve it is written as is.
  int error = bytes.empty() ? 0 : ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
  if (error == EINVAL || error == EOPNOTSUPP) error = 0;
  std::size_t done = 0;
  while (error == 0 && done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    Fail(error);
    return false;
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (inPlace_) return CommitInPlace();
  if (file_ == nullptr) return false;
  bool ok = !failed_;
  // A full disk often shows itself only when the buffered bytes go out.
  if (std::fflush(file_) != 0) {
    Fail(errno);
    ok = false;
  }
  if (ok && fsync(fileno(file_)) != 0) {
    Fail(errno);
    ok = false;
  }
  if (std::fclose(file_) != 0) {
    Fail(errno);
    ok = false;
  }
  file_ = nullptr;
  if (ok) {
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec) {
      Fail(ec.value());
      ok = false;
    }
  }
  if (ok) {
    temp_.clear();
  } else {
    Fail(0);
    Discard();
  }
  return ok;
}

bool WriteFileAtomically(const std::filesystem::path& target, const void* data, std::size_t size, int* error) {
  AtomicFileWriter writer(target);
  const bool ok = writer.Open() && writer.Write(data, size) && writer.Commit();
  if (!ok && error != nullptr) *error = writer.Error();
  return ok;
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
