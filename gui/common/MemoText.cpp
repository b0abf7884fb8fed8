#include "gui/common/MemoText.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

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

void LimitMemoToStoredSize(QPlainTextEdit& memo, std::size_t limit) {
  QPlainTextEdit* target = &memo;
  QObject::connect(target, &QPlainTextEdit::textChanged, target, [target, limit] {
    QString text = target->toPlainText();
    if (StoredMemoBytes(text).size() <= limit) return;
    // The characters just before the cursor are the ones just typed or
    // pasted; without any before it (a text set as a whole) the end goes.
    int cursor = target->textCursor().position();
    while (StoredMemoBytes(text).size() > limit && !text.isEmpty()) {
      const int at = cursor > 0 ? cursor - 1 : text.size() - 1;
      text.remove(at, 1);
      if (cursor > 0) --cursor;
    }
    const QSignalBlocker block(target);
    target->setPlainText(text);
    QTextCursor place = target->textCursor();
    place.setPosition(std::min(cursor, static_cast<int>(text.size())));
    target->setTextCursor(place);
  });
}

}  // namespace vestrado
