#include "gui/common/SpinEntry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include "gui/common/StoredText.h"

namespace vestrado {
namespace {

// The text of the box's value (the ranges held are below a thousand: no
// group separator).
QString ValueText(const QSpinBox& box) { return box.locale().toString(box.value()); }

// Judges the text of the box's edit: the box showing its own value (an
// arrow's step, the value given back) is no entry of the user's, even when
// it is wider than what may be typed; anything else goes through the
// field's guard.
class SpinTextValidator : public QValidator {
 public:
  SpinTextValidator(const QSpinBox& box, const QValidator& guard, const QValidator* own, QObject* parent)
      : QValidator(parent), box_(box), guard_(guard), own_(own) {}
  State validate(QString& input, int& pos) const override {
    if (input == ValueText(box_)) return own_ != nullptr ? own_->validate(input, pos) : Acceptable;
    return guard_.validate(input, pos);
  }

 private:
  const QSpinBox& box_;
  const QValidator& guard_;
  const QValidator* own_;
};

class SpinEntry : public QObject {
 public:
  SpinEntry(QSpinBox& box, UserInterface& ui, QLineEdit& edit, const QValidator* own)
      : QObject(&box), box_(box), ui_(ui), edit_(edit), own_(own) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &box_) return QObject::eventFilter(watched, event);
    // The box would take or drop its text as it loses the focus: the
    // message of a refusal takes it, and the text stays to be corrected.
    if (event->type() == QEvent::FocusOut && TellingRefusal(box_)) return true;
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      // Shows the box's value again: typing has not changed it.
      box_.setValue(box_.value());
      box_.selectAll();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      QString text = edit_.text();
      int pos = edit_.cursorPosition();
      if (own_ != nullptr && own_->validate(text, pos) != QValidator::Acceptable) {
        TellRefusal(edit_, ui_, RangeMessage(ui_, NumberRange{box_.minimum(), box_.maximum()}));
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QSpinBox& box_;
  UserInterface& ui_;
  QLineEdit& edit_;
  const QValidator* own_;  // the box's own, which it keeps
};

}  // namespace

void HoldSpinEntry(QSpinBox& box, UserInterface& ui, int width) {
  auto* edit = box.findChild<QLineEdit*>();
  if (edit == nullptr) return;
  // What is typed is no value before it is confirmed.
  box.setKeyboardTracking(false);
  const QValidator* own = edit->validator();
  auto* guard = new StoredTextValidator(ui, {}, [width] { return width; }, *edit, own,
                                        NumberRange{box.minimum(), box.maximum()});
  edit->setValidator(new SpinTextValidator(box, *guard, own, edit));
  box.installEventFilter(new SpinEntry(box, ui, *edit, own));
}

}  // namespace vestrado
