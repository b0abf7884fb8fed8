#pragma once
// File dialogs that answer from a queue (an empty path is a cancel; an empty
// queue cancels too) and keep every request they were shown.

#include <deque>
#include <vector>

#include "gui/shell/FileDialogs.h"

namespace vestrado::test {

struct ShownDialog {
  bool save;
  FileDialogRequest request;
};

class ScriptedFileDialogs : public FileDialogs {
 public:
  std::deque<QString> answers;
  std::vector<ShownDialog> shown;

  QString OpenFileName(QWidget*, const FileDialogRequest& request) override { return Answer(false, request); }
  QString SaveFileName(QWidget*, const FileDialogRequest& request) override { return Answer(true, request); }

 private:
  QString Answer(bool save, const FileDialogRequest& request) {
    shown.push_back({save, request});
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace vestrado::test
