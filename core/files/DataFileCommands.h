#pragma once
// The core of the data commands (new, open, save, save as): the model and
// path changes that follow the user's choices. The window shows the dialogs,
// closes and opens the frames, commits the data frame before a write,
// handles the data configuration and the departments table, and updates
// its caption.

#include <string>

#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/model/Model.h"

namespace vestrado {

// The question asked before the data set in memory is replaced while it is modified.
std::string DataSaveQuestion(const UserInterface& ui, const std::string& dataFileBaseName);

// A new, empty, unnamed data set ("anonimo.dat" in DataFolder). The days,
// hours, breaks and teacher limits stay as they are.
void StartNewDataSet(Model& model);
// The message shown after StartNewDataSet.
std::string NewDataSetMessage(const UserInterface& ui);

// Checks the chosen file before anything is closed for it: false, after
// the message, when OpenDataFile would refuse it (another extension, a file
// that cannot be read or does not fit its header). Changes nothing.
bool DataFileChoiceFits(const Model& model, UserInterface& ui, const std::string& chosen);

// Opens the chosen data file: refused with the extension message (and
// DataPath kept) unless it has the data extension; otherwise DataPath
// becomes the chosen path, as chosen, and the file is read. When the file
// is refused, DataPath is given back its old value.
bool OpenDataFile(Model& model, UserInterface& ui, const std::string& chosen,
                  DataFileReadResult* result = nullptr);

enum class DataSaveOutcome { Written, Failed, NeedsName, NothingLoaded };

// Saves the data set under DataPath; an unnamed data set needs a name first
// (the window then runs "save as").
DataSaveOutcome SaveData(Model& model, UserInterface& ui);

// Saves the data set under the chosen name; the solution path follows it.
// On a failure the paths stay as they were.
DataSaveOutcome SaveDataAs(Model& model, UserInterface& ui, const std::string& chosen);

}  // namespace vestrado
