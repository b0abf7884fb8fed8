#include "gui/common/StoredText.h"

#include <QLineEdit>
#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <cstdio>

#include "core/base/CodePage.h"
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

// The character at `at` (both halves of a surrogate pair) and its length.
char32_t CharacterAt(const QString& text, int at, int& length) {
  const QChar c = text[at];
  if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
    length = 2;
    return QChar::surrogateToUcs4(c, text[at + 1]);
  }
  length = 1;
  return c.unicode();
}

}  // namespace

void TellLater(QObject& context, bool& telling, UserInterface& ui, std::string text) {
  if (telling) return;
  telling = true;
  bool* flag = &telling;
  QMetaObject::invokeMethod(
      &context,
      [flag, &ui, text = std::move(text)] {
        *flag = false;
        ui.Message(text, Caption::Attention, Buttons::Ok);
      },
      Qt::QueuedConnection);
}

namespace {

// The editor's marks: the refusal that waits to be told, a refusal shown.
constexpr char RefusalWaiting[] = "vestradoRefusalWaiting";
constexpr char RefusalShown[] = "vestradoRefusalShown";

// A text being set by the program, not typed.
constexpr char ShowingText[] = "vestradoShowingText";

// Only a message shown takes the focus.
bool Marked(const QWidget& widget) { return widget.property(RefusalShown).toBool(); }

}  // namespace

void TellRefusal(QWidget& editor, UserInterface& ui, std::string text) {
  // The same refusal again (a paste repeated) before it shows adds no word.
  const QString waiting = QString::fromStdString(text);
  if (editor.property(RefusalWaiting).toString() == waiting) return;
  editor.setProperty(RefusalWaiting, waiting);
  QPointer<QWidget> guarded(&editor);
  // Told even when the editor has gone meanwhile (a key that confirmed it
  // came first).
  QMetaObject::invokeMethod(
      qApp,
      [guarded, &ui, text = std::move(text)] {
        if (guarded) {
          guarded->setProperty(RefusalWaiting, QString());
          guarded->setProperty(RefusalShown, true);
        }
        ui.Message(text, Caption::Attention, Buttons::Ok);
        if (guarded) guarded->setProperty(RefusalShown, false);
      },
      Qt::QueuedConnection);
}

bool TellingRefusal(const QWidget& editor) {
  if (Marked(editor)) return true;
  const QList<QWidget*> inside = editor.findChildren<QWidget*>();
  return std::any_of(inside.begin(), inside.end(), [](const QWidget* w) { return Marked(*w); });
}

int FirstUnstorable(const QString& text) {
  for (int at = 0; at < text.size();) {
    int length = 1;
    if (!Cp1252Holds(CharacterAt(text, at, length))) return at;
    at += length;
  }
  return -1;
}

std::string UnstorableMessage(const UserInterface& ui, const QString& text, int at) {
  int length = 1;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(CharacterAt(text, at, length)));
  return SafeFormat(ui.LangText("SCaracterNoGuardable",
                                "El car\xE1" "cter %s no se puede salvar: los archivos de datos solo "
                                "admiten los caracteres de Europa occidental (Windows-1252)."),
                    "El car\xE1" "cter %s no se puede salvar.", {std::string(code)});
}

std::string WidthMessage(const UserInterface& ui, int width) {
  return SafeFormat(ui.LangText("SCampoLargo", "Este campo admite como m\xE1ximo %d caracteres."),
                    "Este campo admite como m\xE1ximo %d caracteres.", {static_cast<long long>(width)});
}

std::string MaskMessage(const UserInterface& ui, std::string_view field) {
  if (field == "NHORAS") return ui.LangText("SMascaraHoras", "Escriba un n\xFAmero de hasta 3 cifras o \xBD.");
  if (field == "SESI") {
    return ui.LangText("SMascaraSesiones", "Escriba las sesiones con hasta 14 cifras, \xBD o puntos.");
  }
  if (field == "SESICON") {
    return ui.LangText("SMascaraSesCon", "Escriba las sesiones con hasta 14 cifras, \xBD, puntos o par\xE9ntesis.");
  }
  if (field == "NIVELCON") return ui.LangText("SMascaraCifra", "Escriba una sola cifra.");
  return ui.LangText("SMascaraCifras", "Escriba un n\xFAmero de hasta 3 cifras.");
}

std::string StoredTextRefusal(const UserInterface& ui, std::string_view field, int width, const QString& text,
                              bool partial) {
  return StoredTextRefusal(ui, field, StoredNumberRange(field), width, text, partial);
}

std::string StoredTextRefusal(const UserInterface& ui, std::string_view field, std::optional<NumberRange> range,
                              int width, const QString& text, bool partial) {
  const int bad = FirstUnstorable(text);
  if (bad >= 0) return UnstorableMessage(ui, text, bad);
  const std::string ansi = ToAnsi(text);
  if (range) {
    const NumberEntry entry = CheckNumberEntry(*range, ansi);
    // A number on its way that fills the width can go no further.
    const std::size_t first = ansi.find_first_not_of(' ');
    const std::size_t digits = first == std::string::npos ? 0 : ansi.find_last_not_of(' ') + 1 - first;
    const bool full = width > 0 && digits >= static_cast<std::size_t>(width);
    if (entry == NumberEntry::Refused || (entry == NumberEntry::Partial && (!partial || full))) {
      return RangeMessage(ui, *range);
    }
  }
  // A mask says more than the width it stays within.
  if (!FitsAssignmentMask(field, ansi)) return MaskMessage(ui, field);
  // The tables keep a text without its trailing blanks.
  const std::size_t end = ansi.find_last_not_of(' ');
  const std::size_t length = end == std::string::npos ? 0 : end + 1;
  if (width > 0 && length > static_cast<std::size_t>(width)) return WidthMessage(ui, width);
  return {};
}

std::string RangeMessage(const UserInterface& ui, NumberRange range) {
  return SafeFormat(ui.LangText("SNumeroFueraDeRango", "Escriba un n\xFAmero entero entre %d y %d."),
                    "Escriba un n\xFAmero entero entre %d y %d.",
                    {static_cast<long long>(range.lowest), static_cast<long long>(range.highest)});
}

StoredTextValidator::StoredTextValidator(UserInterface& ui, std::string field, std::function<int()> width,
                                         QLineEdit& edit, const QValidator* own, std::optional<NumberRange> range)
    : QValidator(&edit),
      ui_(ui),
      edit_(edit),
      field_(std::move(field)),
      width_(std::move(width)),
      own_(own),
      range_(range ? range : StoredNumberRange(field_)),
      before_(edit.text()) {
  connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

QValidator::State StoredTextValidator::validate(QString& input, int& pos) const {
  // Only a change is the user's entry: the text already there (a stored
  // value read back) is judged without a word.
  const bool entry = input != before_ && !edit_.property(ShowingText).toBool();
  std::string refusal = StoredTextRefusal(ui_, field_, range_, width_ ? width_() : 0, input, true);
  // A text set past the width as a whole (a wizard's name prefix after a
  // department chosen, a number stepped to by a spin box's arrows) may
  // still be shortened: only a change that makes a longer text longer is
  // refused.
  if (!refusal.empty() && entry && input.size() <= before_.size() &&
      StoredTextRefusal(ui_, field_, range_, 0, input, true).empty()) {
    refusal.clear();
  }
  if (!refusal.empty()) {
    if (entry) TellRefusal(edit_, ui_, refusal);
    return Invalid;
  }
  const State own = own_ != nullptr ? own_->validate(input, pos) : Acceptable;
  if (own == Invalid) {
    // A number refused by the editor's own rule is no silent refusal.
    if (entry && range_) TellRefusal(edit_, ui_, RangeMessage(ui_, *range_));
    return own;
  }
  if (range_ && CheckNumberEntry(*range_, ToAnsi(input)) == NumberEntry::Partial) return Intermediate;
  return own;
}

void ShowText(QLineEdit& edit, const QString& text) {
  edit.setProperty(ShowingText, true);
  edit.setText(text);
  edit.setProperty(ShowingText, false);
}

void GuardStoredText(QLineEdit& edit, UserInterface& ui, std::string_view field, std::function<int()> width) {
  if (dynamic_cast<const StoredTextValidator*>(edit.validator()) != nullptr) return;
  edit.setValidator(new StoredTextValidator(ui, std::string(field), std::move(width), edit, edit.validator()));
}

void GuardStoredText(QLineEdit& edit, UserInterface& ui, std::string_view field, int width) {
  GuardStoredText(edit, ui, field, [width] { return width; });
}

}  // namespace vestrado
