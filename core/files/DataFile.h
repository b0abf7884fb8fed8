#pragma once
// The data file (".DAT"): a school's data set, a text header followed by the
// model's records. The reader converts every older version still in use;
// the writer always writes the current one.

#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/files/DataFileHeader.h"
#include "core/model/Model.h"

namespace vestrado {

// What a read hands back for the tables that it does not fill itself.
struct DataFileReadResult {
  // The distinct departments of the teachers, in teacher order (the empty
  // text included when a teacher has none), for the departments table.
  std::vector<std::string> departments;
};

// Reads the data file at path (DataPath when path is empty) into the model.
// True when a data set was read. A file that cannot be opened, or whose
// header, version or length does not fit, is refused with its name and the
// reason, and leaves the model untouched; only a read that fails half-way
// (out of memory) leaves it empty, with no data set loaded, nothing
// modified and the parameters as they were. Never changes
// DataPath; sets SolutionPath and DataFolder from DataPath. The caller then
// reads the data configuration and fills the departments table.
bool ReadDataFile(Model& model, UserInterface& ui, const std::string& path = {},
                  DataFileReadResult* result = nullptr);

// Checks the data file at path as ReadDataFile does before it reads (it can
// be read; its header, version and length fit): false, after telling the
// user why, when ReadDataFile would refuse it. Changes nothing.
bool CheckDataFile(const Model& model, UserInterface& ui, const std::string& path);

// Writes the model to path (DataPath when path is empty), replacing the old
// file only when every byte was written. True on success, which clears
// DataModified; a failure is reported and leaves the flag and the old file.
// Refused while no data set is loaded. The caller commits the data frame
// before and writes the data configuration after.
bool WriteDataFile(Model& model, UserInterface& ui, const std::string& path = {});

// Converts the texts of the model from the OEM code page (850) to
// Windows-1252 in place: the texts of data files before version "B".
void ConvertOemTexts(Model& model);

// The status text shown while a file of the program is read or written.
std::string WorkingStatusText(const UserInterface& ui, const std::string& path);

}  // namespace vestrado
