#pragma once
// One way for a line edit of a stored value outside a grid (a record
// editor, a side editor of the crosstab, a wizard's box) to take it, as the
// grid cells take theirs (CellEntry.h). Each key and paste is judged by the
// field's guard (StoredText.h), which refuses what the field cannot hold
// with a word and keeps the text as it was. Confirming the editor (Return,
// Enter, leaving it) takes the value only when it can be stored whole:
// otherwise, while the editor still has the focus, the message says why and
// the text stays to be corrected; once left, the stored value shows again.
// The focus that a refusal's message takes is no leaving. Escape gives up
// what was typed and shows the stored value again.

#include <QString>
#include <functional>
#include <string>

class QLineEdit;

namespace vestrado {

class UserInterface;

struct EditEntryWays {
  // The value stored for the editor: what Escape shows again; none: the
  // value the editor showed when the user came into it.
  std::function<QString()> stored;
  // Why a whole value cannot be stored, beyond what the field holds (empty
  // when it can); none: the field's guard alone judges.
  std::function<std::string(const QString& text)> refusal;
  // Takes a value confirmed that can be stored whole.
  std::function<void(const QString& text)> commit;
  // Asked first at Escape: true when it gave up the value itself.
  std::function<bool()> escape;
};

// Guards the edit for the field (its range and mask by name, and the width
// asked for at each change, 0: none) and takes its value the one way.
void HoldEditEntry(QLineEdit& edit, UserInterface& ui, std::string field, std::function<int()> width,
                   EditEntryWays ways);

}  // namespace vestrado
