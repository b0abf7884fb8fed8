#pragma once
// Memos whose text is stored as Windows-1252 bytes with CR LF line breaks
// in a buffer of fixed size: the memo holds no more than the buffer keeps,
// counted as it is stored, so that what the user sees is what is kept.

#include <QString>
#include <cstddef>
#include <string>

class QPlainTextEdit;

namespace vestrado {

class UserInterface;

// The bytes the text takes once stored: each line break counts as CR LF.
std::string StoredMemoBytes(const QString& text);

// What a memo shows of a stored text: lines broken at CR LF, without the
// empty line that a final line break would leave.
QString ShownMemoText(std::string_view stored);

// Keeps the memo's stored size within limit bytes. A key or a paste that
// would take it past the limit is refused whole, and a message says how
// much the memo holds; a text set as a whole loses what goes past it.
void LimitMemoToStoredSize(QPlainTextEdit& memo, std::size_t limit, UserInterface& ui);

// The message of that refusal (Windows-1252, from the language file).
std::string MemoLimitMessage(const UserInterface& ui, std::size_t limit);

}  // namespace vestrado
