#include "gui/common/EditEntry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

#include "gui/common/StoredText.h"

namespace vestrado {
namespace {

class EditEntry : public QObject {
 public:
  EditEntry(QLineEdit& edit, UserInterface& ui, std::string field, std::function<int()> width, EditEntryWays ways)
      : QObject(&edit), edit_(edit), ui_(ui), field_(std::move(field)), width_(std::move(width)), ways_(std::move(ways)) {
    GuardStoredText(edit, ui, field_, width_);
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::editingFinished, this, [this] { Confirmed(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Without a value stored elsewhere, the editor's value is the one it
    // showed when the user came into it; the focus given back by a window
    // (a refusal's message closed) is no coming in.
    if (watched == &edit_ && event->type() == QEvent::FocusIn && !ways_.stored) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) entered_ = edit_.text();
    }
    if (watched != &edit_ || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
      return QObject::eventFilter(watched, event);
    }
    if (ways_.escape && ways_.escape()) return true;
    ShowStored();
    edit_.selectAll();
    return true;
  }

 private:
  void ShowStored() {
    const QString stored = ways_.stored ? ways_.stored() : entered_;
    if (edit_.text() != stored) edit_.setText(stored);
  }

  void Confirmed() {
    // The message of a refusal took the focus: the editor waits for it.
    if (TellingRefusal(edit_)) return;
    const QString text = edit_.text();
    if (!ways_.stored || text != ways_.stored()) {
      std::string why = StoredTextRefusal(ui_, field_, width_ ? width_() : 0, text);
      if (why.empty() && ways_.refusal) why = ways_.refusal(text);
      if (!why.empty()) {
        // Confirmed where it was typed: the text stays to be corrected.
        // Left for another control: it does not stay as if it were kept.
        if (edit_.hasFocus()) {
          TellRefusal(edit_, ui_, why);
        } else {
          ShowStored();
        }
        return;
      }
    }
    if (ways_.commit) ways_.commit(text);
  }

  QLineEdit& edit_;
  UserInterface& ui_;
  std::string field_;
  std::function<int()> width_;
  EditEntryWays ways_;
  QString entered_;
};

}  // namespace

void HoldEditEntry(QLineEdit& edit, UserInterface& ui, std::string field, std::function<int()> width,
                   EditEntryWays ways) {
  new EditEntry(edit, ui, std::move(field), std::move(width), std::move(ways));
}

}  // namespace vestrado
