#pragma once
// The solution file (the sessions of the solution in memory, stored by codes,
// and the solution's comment) and its free-text companion, read and written
// whole. The reader checks the whole file before it touches the model, so a
// rejected file leaves no half-loaded solution; the writer replaces both
// files only when every byte could be written.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"

namespace vestrado {

struct SolutionReadResult {
  // Every distinct non-empty line of the free texts read, in order of
  // appearance: the caller adds those its cell-text table lacks.
  std::vector<std::string> cellTexts;
};

struct SolutionReadHooks {
  // Run for every session 0..LastSession, in order, once the sessions are in
  // the model and before the session's occupancy is marked (restores the
  // teacher-pool bookkeeping of the session). May be empty.
  std::function<void(Model&, int)> linkTeacherPool;
};

// Reads the solution file at path (empty: model.SolutionPath) and, when it
// exists, its free-text companion. True when a solution was read: the
// sessions, LastSession, the free texts, the comment and the occupancies are
// then set, SolutionExists set, SolutionModified and SessionsUpToDate clear,
// LoadedFileVersion the solution file's version letter. A file that cannot be
// opened leaves the model untouched; a rejected file (after its message)
// leaves the sessions and free texts cleared and SolutionExists clear. Never
// changes SolutionPath.
bool ReadSolutionFile(Model& model, UserInterface& ui, const std::string& path,
                      SolutionReadResult* result = nullptr, const SolutionReadHooks& hooks = {});

// Writes the solution file at path (empty: model.SolutionPath) and its
// free-text companion. True when both were written; then FreeTextCount holds
// the free texts in use and SolutionModified is clear. On a failure (after
// its message) both old files stay as they were. Clears the flag bits above
// "marked" of every session in memory.
bool WriteSolutionFile(Model& model, UserInterface& ui, const std::string& path);

// The bytes of the solution file for the model's sessions and comment.
std::string EncodeSolutionFile(const Model& model);

// True when the solution file at path (empty: model.SolutionPath) and its
// free-text companion hold byte for byte what WriteSolutionFile would write
// now; a missing companion holds no free texts.
bool SolutionFileHolds(const Model& model, const std::string& path = {});

// A number that tells apart what WriteSolutionFile would write (never 0).
std::uint64_t SolutionFingerprint(const Model& model);

// Writes the 78-byte record of one session (a filler session gets no codes).
void WriteSessionRecord(const Model& model, const Session& session, unsigned char* out);
// Reads one record of a file of the given version (SessionRecordSizeFor
// bytes) into session, its codes resolved against the model. False for an
// unknown version.
bool ReadSessionRecord(const Model& model, char version, const unsigned char* in, Session& session);

}  // namespace vestrado
