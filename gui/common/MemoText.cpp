#include "gui/common/MemoText.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"

namespace vestrado {

std::string StoredMemoBytes(const QString& text) {
  QString stored = text;
  stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return ToAnsi(stored);
}

QString ShownMemoText(std::string_view stored) {
  QString shown = FromAnsi(stored);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  return shown;
}

std::string MemoLimitMessage(const UserInterface& ui, std::size_t limit) {
  const char* fallback =
      "Este texto admite como m\xE1ximo %d caracteres; cada salto de l\xEDnea cuenta por dos.";
  return SafeFormat(ui.LangText("STextoLargo", fallback), fallback, {static_cast<long long>(limit)});
}

namespace {

// Watches one memo: the text it last accepted, to go back to.
class MemoLimit : public QObject {
 public:
  MemoLimit(QPlainTextEdit& memo, std::size_t limit, UserInterface& ui)
      : QObject(&memo), memo_(memo), limit_(limit), ui_(ui), kept_(memo.toPlainText()) {
    // The document's own signal: it also tells of texts set while the memo's
    // signals are held (the stored comment shown, a character taken back).
    connect(memo.document(), &QTextDocument::contentsChanged, this, [this] { Check(); });
  }

 private:
  void Check() {
    if (busy_) return;
    QString text = memo_.toPlainText();
    if (StoredMemoBytes(text).size() <= limit_) {
      kept_ = text;
      keptCursor_ = memo_.textCursor().position();
      return;
    }
    // A text the user typed or pasted into keeps its undo steps; one set as
    // a whole (the stored comment shown) has none.
    int cursor = keptCursor_;
    if (memo_.document()->isUndoAvailable()) {
      text = kept_;
      TellLater(*this, telling_, ui_, MemoLimitMessage(ui_, limit_));
    } else {
      while (StoredMemoBytes(text).size() > limit_ && !text.isEmpty()) text.chop(1);
      cursor = 0;
    }
    kept_ = text;
    busy_ = true;
    const QSignalBlocker block(&memo_);
    memo_.setPlainText(text);
    busy_ = false;
    QTextCursor place = memo_.textCursor();
    place.setPosition(std::clamp(cursor, 0, static_cast<int>(text.size())));
    memo_.setTextCursor(place);
    keptCursor_ = place.position();
  }

  QPlainTextEdit& memo_;
  std::size_t limit_;
  UserInterface& ui_;
  QString kept_;
  int keptCursor_ = 0;
  bool telling_ = false;
  bool busy_ = false;
};

}  // namespace

void LimitMemoToStoredSize(QPlainTextEdit& memo, std::size_t limit, UserInterface& ui) {
  new MemoLimit(memo, limit, ui);
}

}  // namespace vestrado
