#pragma once
// The open and save dialogs of the file commands, behind an interface so
// that tests can script the user's choices. Filters come in the Windows form
// ("description|pattern;pattern|description|pattern") that the language
// file's texts are written for, and are converted for Qt here.

#include <QString>
#include <QStringList>

class QWidget;

namespace vestrado {

class UserInterface;

struct FileDialogRequest {
  QString folder;         // the folder the dialog opens in
  QString windowsFilter;  // "description|pattern" pairs
  QString fileName;       // proposed name (save dialog)
  QString defaultSuffix;  // added to a name typed without extension (save dialog)
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file's path, empty when the user cancelled.
  virtual QString OpenFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  virtual QString SaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
};

// The words of the dialogs' labels and buttons, from the language file: a
// file is saved with "Salvar" in the program's dialogs as in its menus.
struct FileDialogTexts {
  QString lookIn, fileName, fileType, open, save, cancel;
};
FileDialogTexts FileDialogTextsOf(const UserInterface& ui);

// The dialogs of Qt's own widgets (not the desktop's, whose words the
// program cannot set). Their size, type and date columns speak the
// language of the program's texts (Qt writes them for the system's locale).
class QtFileDialogs : public FileDialogs {
 public:
  QString OpenFileName(QWidget* parent, const FileDialogRequest& request) override;
  QString SaveFileName(QWidget* parent, const FileDialogRequest& request) override;
  // The Qt locale name of the language in use ("es", empty for Qt's own)
  // and the texts of its language file.
  void SetLanguage(const QString& locale, const UserInterface& ui);

 private:
  QString Run(QWidget* parent, const FileDialogRequest& request, bool save) const;
  QString locale_;
  FileDialogTexts texts_;
};

// A Windows filter in Qt's form: each pair becomes "description (patterns)"
// with the patterns separated by blanks; a description that already ends in
// its patterns in parentheses is kept as it is. An odd last part is a
// description without patterns and is dropped.
QStringList QtNameFilters(const QString& windowsFilter);

}  // namespace vestrado
