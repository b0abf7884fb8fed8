/*
 * Converts memo text between what the editor shows, with line breaks as LF, and the Windows-1252
 * bytes that are stored with CR LF. StoredMemo judges every insertion before the plain-text editor
 * makes it. Keys, input method commits, pastes and drops, and Type all pass through Admits. Admits
 * refuses text holding a character Windows-1252 cannot hold, or text that would grow the memo past
 * the limit, and tells why through TellLater using telling_. Size counts against the limit in
 * stored bytes or in characters, according to the memo's LineBreaks.
 */
#include "gui/common/MemoText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"

namespace vestrado {

std::string StoredMemoBytes(const QString& text) {
  QString stored = text;
  // "a\nb" becomes "a\r\nb", which CountTwo counts as four bytes.
  stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return ToAnsi(stored);
}

QString ShownMemoText(std::string_view stored) {
  QString shown = FromAnsi(stored);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Only one final break is dropped: a stored "a\r\n\r\n" shows as "a\n".
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  return shown;
}

std::string MemoLimitMessage(const UserInterface& ui, std::size_t limit) {
  const char* fallback =
      "Este texto admite como m\xE1ximo %d caracteres; cada salto de l\xEDnea cuenta por dos.";
  // The limit fills the %d of whichever text is used.
  return SafeFormat(ui.LangText("STextoLargo", fallback), fallback, {static_cast<long long>(limit)});
}

namespace {

// A text as the memo's document takes it in: every kind of line break
// becomes one.
QString AsInserted(QString text) {
  // CR LF must become LF before a lone CR does; in the other order "a\r\nb" would turn into two
  // breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

// The text a key types into the memo, as its editor would insert it;
// empty for a key that types nothing.
QString TypedText(const QKeyEvent& event) {
  // Return and Shift+Return type one line break, whatever text the key event carries.
  if (event.matches(QKeySequence::InsertParagraphSeparator) || event.matches(QKeySequence::InsertLineSeparator)) {
    return QStringLiteral("\n");
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  // Ctrl and Ctrl+Shift chords are shortcuts and type nothing. The keypad flag is masked off, so
  // keypad keys count as plain keys.
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return {};
  const QString text = event.text();
  // Backspace, Delete and arrows carry no printable text, so they return empty and go to the
  // editor without being judged.
  if (text.isEmpty() || !(text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'))) return {};
  return text;
}

}  // namespace

StoredMemo::StoredMemo(QWidget* parent, std::size_t limit, UserInterface& ui, LineBreaks breaks)
    : QPlainTextEdit(parent), limit_(limit), ui_(ui), breaks_(breaks) {}

std::size_t StoredMemo::Size(const QString& text) const {
  return breaks_ == LineBreaks::CountTwo ? StoredMemoBytes(text).size() : static_cast<std::size_t>(text.size());
}

void StoredMemo::ShowStored(const QString& text) {
  QString shown = text;
  while (Size(shown) > limit_ && !shown.isEmpty()) shown.chop(1);
  setPlainText(shown);
}

bool StoredMemo::Admits(const QString& inserted) {
  const QString text = AsInserted(inserted);
  // A character that cannot be stored is refused first, whatever the length.
  if (const int bad = FirstUnstorable(text); bad >= 0) {
    TellLater(*this, telling_, ui_, UnstorableMessage(ui_, text, bad));
    return false;
  }
  // A text longer than the limit (set as a whole) may still be shortened.
  const QTextCursor cursor = textCursor();
  const QString now = toPlainText();
  // This is the size the text would have with the selection replaced. For example, with limit 10
  // and a text of 12 set whole, replacing 2 characters by 1 gives 11 and is admitted because it
  // shortens the text. Replacing 1 by 2 gives 13 and is refused.
  const std::size_t after = Size(now.left(cursor.selectionStart()) + text + now.mid(cursor.selectionEnd()));
  if (after > limit_ && after > Size(now)) {
    TellLater(*this, telling_, ui_,
              breaks_ == LineBreaks::CountTwo ? MemoLimitMessage(ui_, limit_)
                                              : WidthMessage(ui_, static_cast<int>(limit_)));
    return false;
  }
  return true;
}

bool StoredMemo::Type(const QString& text) {
  // A read-only memo refuses without a message.
  if (isReadOnly() || !Admits(text)) return false;
  insertPlainText(text);
  return true;
}

void StoredMemo::keyPressEvent(QKeyEvent* event) {
  const QString typed = isReadOnly() ? QString() : TypedText(*event);
  if (!typed.isEmpty() && !Admits(typed)) {
    // Accepting the event keeps the key from going any further, so the text stays as it was.
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void StoredMemo::inputMethodEvent(QInputMethodEvent* event) {
  // An event that carries only preedit text and no commit passes without being judged.
  if (event->commitString().isEmpty() || Admits(event->commitString())) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  // The composition ends without its text.
  QInputMethodEvent refused(event->preeditString(), event->attributes());
  QPlainTextEdit::inputMethodEvent(&refused);
  event->accept();
}

void StoredMemo::insertFromMimeData(const QMimeData* source) {
  // A plain-text editor inserts only the text of what is pasted or dropped.
  if (source == nullptr || !source->hasText() || Admits(source->text())) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace vestrado
