/*
 * Keeps an exclusive, non-blocking flock on a lock file in the folder, so a second copy's Acquire
 * fails while the first holds it. The open descriptor in fd_ is the lock; Release and the
 * destructor unlock and close it.
 */
#include "core/tables/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vestrado {

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  if (Held()) return true;
  heldElsewhere_ = false;
  systemError_ = 0;
  const auto path = folder / kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    systemError_ = errno;
    error = "no se puede abrir " + path.string();
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // EWOULDBLOCK means another descriptor holds the lock; any other errno is kept as a system
    // error.
    heldElsewhere_ = errno == EWOULDBLOCK;
    systemError_ = heldElsewhere_ ? 0 : errno;
    error = heldElsewhere_ ? "otra copia del programa trabaja en " + folder.string()
                           : "no se puede bloquear " + path.string();
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace vestrado
