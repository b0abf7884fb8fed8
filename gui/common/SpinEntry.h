#pragma once
// A spin box of a value takes what is typed into it the way every other
// editor does (EditEntry.h): each key and paste is judged against the
// box's range and the characters it takes, and one that does not fit is
// refused with a word, the text kept as it was. The box's value changes
// only when the user confirms a whole number within its range (Return,
// Enter, leaving the box) or steps it with the arrows; Return on a number
// that is not whole yet says why and leaves it to be corrected. The focus
// that a refusal's message takes is no leaving: the text stays. Escape gives
// up what was typed and shows the box's value again, and is no Cancel of
// the dialog around it.

class QSpinBox;

namespace vestrado {

class UserInterface;

// width: how many characters may be typed (0: as many as the range needs).
void HoldSpinEntry(QSpinBox& box, UserInterface& ui, int width = 0);

}  // namespace vestrado
