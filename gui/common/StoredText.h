#pragma once
// What a text editor of the data may hold: characters that the data files
// (Windows-1252) keep and, in a numeric field, a whole number that the model
// keeps unchanged. A character or a number that would be lost is refused as
// it is typed or pasted, and a message says why once the key or the paste
// is over, so that what an editor shows is what is kept. So is a text longer
// than the field that stores it, and what the entry mask of an assignment
// field refuses. Every line edit, memo and grid editor that writes the
// data's texts is guarded here.

#include <QString>
#include <QValidator>
#include <functional>

class QObject;
#include <optional>
#include <string>

#include "core/tables/InputMasks.h"

class QLineEdit;
class QWidget;

namespace vestrado {

class UserInterface;

// The place of the first character of text that Windows-1252 cannot hold;
// -1 when it holds them all.
int FirstUnstorable(const QString& text);

// The messages of a refusal (Windows-1252, from the language file).
std::string UnstorableMessage(const UserInterface& ui, const QString& text, int at);
std::string RangeMessage(const UserInterface& ui, NumberRange range);
std::string WidthMessage(const UserInterface& ui, int width);
// What the entry mask of the assignment field admits.
std::string MaskMessage(const UserInterface& ui, std::string_view field);

// Why a text typed for the field cannot be stored as it stands (empty when
// it can): a character Windows-1252 cannot hold, a number the model would
// not keep, a text past the width (0: no width) or what the field's mask
// refuses. A text on its way to a number within range passes when partial.
std::string StoredTextRefusal(const UserInterface& ui, std::string_view field, int width, const QString& text,
                              bool partial = false);
// The same with the numbers the editor takes given (a spin box's own
// range), not found by the field's name.
std::string StoredTextRefusal(const UserInterface& ui, std::string_view field, std::optional<NumberRange> range,
                              int width, const QString& text, bool partial = false);

// Shows the message once the event that asked for it is over; asking again
// before it shows adds none (telling is the context's flag for that).
void TellLater(QObject& context, bool& telling, UserInterface& ui, std::string text);

// Tells why what was typed or pasted into the editor is refused, once the
// event that asked for it is over; asking the same again before it shows
// adds no second message. While the message shows the editor is marked: the focus
// that the message takes is no leaving of the editor, so nothing is
// committed and the editor stays open with its text.
void TellRefusal(QWidget& editor, UserInterface& ui, std::string text);
// True while a refusal of the editor, or of a field inside it, is shown.
bool TellingRefusal(const QWidget& editor);

class StoredTextValidator : public QValidator {
 public:
  // Numbers within the field's range only when it has one (range: the
  // numbers the editor takes, whatever the field); what passes is then
  // judged by the edit's own validator, when it had one, and what that
  // refuses of a number is told too. The width is asked for at each change
  // (0: no width).
  StoredTextValidator(UserInterface& ui, std::string field, std::function<int()> width, QLineEdit& edit,
                      const QValidator* own = nullptr, std::optional<NumberRange> range = std::nullopt);
  State validate(QString& input, int& pos) const override;

 private:
  UserInterface& ui_;
  QLineEdit& edit_;
  std::string field_;
  std::function<int()> width_;
  const QValidator* own_;
  std::optional<NumberRange> range_;
  // The text as it stood before the change being judged.
  QString before_;
};

// Shows a text set by the program (a value read back, a prefix made from
// another box) in a guarded edit: it is taken as it is, without a word,
// as no entry of the user's.
void ShowText(QLineEdit& edit, const QString& text);

// Gives the line edit the validator (the range and mask by the field's name
// when field is given, and the field's width when not 0). A memo is
// guarded by its own class (StoredMemo).
void GuardStoredText(QLineEdit& edit, UserInterface& ui, std::string_view field = {}, int width = 0);
// The same with a width known only once the field's table is open.
void GuardStoredText(QLineEdit& edit, UserInterface& ui, std::string_view field, std::function<int()> width);

}  // namespace vestrado
