#pragma once
// Memos whose text is stored as Windows-1252 bytes in a buffer or a field
// of fixed size: the memo holds no more than the store keeps, counted as it
// is stored, and no character that Windows-1252 cannot hold, so that what
// the user sees is what is kept.

#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <string>

namespace vestrado {

class UserInterface;

// The bytes the text takes once stored: each line break counts as CR LF.
std::string StoredMemoBytes(const QString& text);

// What a memo shows of a stored text: lines broken at CR LF, without the
// empty line that a final line break would leave.
QString ShownMemoText(std::string_view stored);

// The message of a refusal for length (Windows-1252, from the language
// file): with line breaks counted as two, or as one.
std::string MemoLimitMessage(const UserInterface& ui, std::size_t limit);

// A memo that judges each key, paste, drop and input method text before it
// goes in: what would take the text past the limit, or a character that
// Windows-1252 cannot hold, is refused whole, the text stays as it was, and
// a message says why once the event is over. The document is never changed
// behind the editor's back. A text set as a whole (a stored text shown) is
// taken as it is: only a change that makes a longer text longer is refused.
class StoredMemo : public QPlainTextEdit {
 public:
  enum class LineBreaks { CountTwo, CountOne };
  StoredMemo(QWidget* parent, std::size_t limit, UserInterface& ui, LineBreaks breaks = LineBreaks::CountTwo);

  // Shows a stored text; what goes past the limit is not shown, so that
  // what the memo shows is what is kept.
  void ShowStored(const QString& text);
  // Types text at the cursor as a key would, judged the same way; false
  // when it was refused.
  bool Type(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The size of a text as it is counted against the limit.
  std::size_t Size(const QString& text) const;
  // Whether inserting text in place of the selection may go in; tells why
  // not when it may not.
  bool Admits(const QString& inserted);

  std::size_t limit_;
  UserInterface& ui_;
  LineBreaks breaks_;
  bool telling_ = false;
};

}  // namespace vestrado
