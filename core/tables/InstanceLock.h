#pragma once
// Keeps a second copy of the program out of a program folder that one copy
// already works in: the start-up deletes and re-creates the working tables
// there, which would pull them from under the first copy.

#include <filesystem>
#include <string>

namespace vestrado {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock file of the folder; false when another copy holds it (or
  // the lock file cannot be made), with the reason.
  bool Acquire(const std::filesystem::path& folder, std::string& error);
  // After a refused Acquire: true when another copy holds the lock, false
  // when the lock file could not be made or locked (SystemError says why).
  bool HeldElsewhere() const { return heldElsewhere_; }
  int SystemError() const { return systemError_; }
  void Release();
  bool Held() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "vestrado.lck";

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
  int systemError_ = 0;
};

}  // namespace vestrado
