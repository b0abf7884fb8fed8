#pragma once
// Long work (a generation run, a file read or write, an import, a report)
// holds a WorkGuard while it runs; the autosave never runs while one lives.

namespace vestrado {

class WorkState {
 public:
  bool Busy() const { return depth_ > 0; }

 private:
  friend class WorkGuard;
  int depth_ = 0;
};

class WorkGuard {
 public:
  explicit WorkGuard(WorkState& state) : state_(state) { ++state_.depth_; }
  ~WorkGuard() { --state_.depth_; }
  WorkGuard(const WorkGuard&) = delete;
  WorkGuard& operator=(const WorkGuard&) = delete;

 private:
  WorkState& state_;
};

}  // namespace vestrado
