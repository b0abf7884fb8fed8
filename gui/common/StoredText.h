#pragma once
// What a text editor of the data may hold: characters that the data files
// (Windows-1252) keep and, in a numeric field, a whole number that the model
// keeps unchanged. A character or a number that would be lost is refused as
// it is typed or pasted, and a message says why once the key or the paste
// is over, so that what an editor shows is what is kept. Every line edit,
// memo and grid editor that writes the data's texts is guarded here.

#include <QString>
#include <QValidator>
#include <optional>
#include <string>

#include "core/tables/InputMasks.h"

class QLineEdit;
class QPlainTextEdit;

namespace vestrado {

class UserInterface;

// The place of the first character of text that Windows-1252 cannot hold;
// -1 when it holds them all.
int FirstUnstorable(const QString& text);

// The messages of a refusal (Windows-1252, from the language file).
std::string UnstorableMessage(const UserInterface& ui, const QString& text, int at);
std::string RangeMessage(const UserInterface& ui, NumberRange range);

class StoredTextValidator : public QValidator {
 public:
  // Numbers within range only when a range is given; what passes is then
  // judged by the edit's own validator, when it had one.
  StoredTextValidator(UserInterface& ui, std::optional<NumberRange> range, QLineEdit& edit,
                      const QValidator* own = nullptr);
  State validate(QString& input, int& pos) const override;

 private:
  // Shows the message after the event that caused it; refusals that come
  // before it shows add none.
  void Tell(std::string text) const;
  UserInterface& ui_;
  std::optional<NumberRange> range_;
  const QValidator* own_;
  // The text as it stood before the change being judged.
  QString before_;
  mutable bool telling_ = false;
};

// Gives the line edit the validator (the range by the field's name when
// field is given), or keeps the memo free of what it cannot store.
void GuardStoredText(QLineEdit& edit, UserInterface& ui, std::string_view field = {});
void GuardStoredText(QPlainTextEdit& memo, UserInterface& ui);

}  // namespace vestrado
