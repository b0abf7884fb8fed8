/*
 * Default bodies of two shell virtuals: the dialog runs its own modal exec, and the half-hour
 * texts are the built-in entries.
 */
#include "gui/generation/GenerationShell.h"

#include <QDialog>

namespace vestrado {

int GenerationShell::ExecDialog(QDialog& dialog) { return dialog.exec(); }

std::array<SlotEntry, SlotEntryCount> GenerationShell::SlotTexts() {
  std::array<SlotEntry, SlotEntryCount> entries;
  for (int i = 0; i < SlotEntryCount; ++i) entries[static_cast<std::size_t>(i)] = DefaultSlotEntry(i);
  return entries;
}

}  // namespace vestrado
