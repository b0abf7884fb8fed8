/*
 * Finds and stores the free comment of one teacher, group or room in the comments file beside the
 * data file, moving the text through the model's EntityComment buffer. The file is always read
 * whole into memory and checked for its header family, with any partial record at the end cut off.
 * Records are matched by kind letter and the entity's code. FindComment copies the matching
 * record's text into the buffer. WriteComment changes or appends one record in memory and writes
 * the whole file back atomically.
 */
#include "core/files/Comments.h"

#include <cstring>
#include <filesystem>
#include <optional>

#include "core/base/AtomicFile.h"
#include "core/base/FileFailure.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"

namespace vestrado {
namespace {

// The magic's 13 characters plus one space make the 14-byte header that Header() writes.
static_assert(sizeof(CommentsMagic) - 1 + 1 == CommentsHeaderSize);
// Kind byte, code and text fill a record exactly, which also fixes CodeSize at 5.
static_assert(1 + CodeSize + CommentTextSize == CommentRecordSize);
static_assert(CommentTextSize == Model::EntityCommentSize);

constexpr std::size_t KindOffset = 0;
constexpr std::size_t CodeOffset = 1;
constexpr std::size_t TextOffset = 1 + CodeSize;

// The records of a comments file, read whole. An empty file holds none; a
// file that does not begin with the header of the program's files is no
// comments file. A part of a record at the end (a write cut short) is
// ignored.
struct CommentsContents {
  std::string bytes;  // header and whole records only
  // Callers must keep bytes at least a header long. Integer division drops a cut-off tail: 14 +
  // 2*316 + 100 = 746 bytes gives (746-14)/316 = 2 records.
  std::size_t Count() const { return (bytes.size() - CommentsHeaderSize) / CommentRecordSize; }
  const char* Record(std::size_t r) const { return bytes.data() + CommentsHeaderSize + r * CommentRecordSize; }
  char* Record(std::size_t r) { return bytes.data() + CommentsHeaderSize + r * CommentRecordSize; }
};

std::string Header() { return std::string(CommentsMagic) + " "; }

bool StartsWithMagic(const std::string& bytes) {
  constexpr std::string_view family = "QUIMAR-V";
  // Only the "QUIMAR-V" prefix is compared, ignoring case, so a header with other version letters
  // is still accepted.
  return bytes.size() >= CommentsHeaderSize && SameNameNoCase(std::string_view(bytes).substr(0, family.size()), family);
}

std::optional<CommentsContents> ReadContents(const std::filesystem::path& path) {
  CommentsContents contents;
  if (!ReadWholeFile(path, contents.bytes)) return std::nullopt;
  // An empty file counts as a valid file with no records, so a write to it puts a header in front.
  if (contents.bytes.empty()) {
    contents.bytes = Header();
    return contents;
  }
  if (!StartsWithMagic(contents.bytes)) return std::nullopt;
  // Dropping the partial tail here is why WriteComment never writes a damaged tail back.
  contents.bytes.resize(CommentsHeaderSize + contents.Count() * CommentRecordSize);
  return contents;
}

std::optional<std::filesystem::path> ExistingFile(const std::string& dataPath) {
  if (dataPath.empty()) return std::nullopt;
  const std::filesystem::path path = CommentsFilePath(dataPath);
  if (!FileExists(path)) return std::nullopt;
  return path;
}

// Returns the first record whose kind and code match. Codes are compared as field text, not raw
// bytes.
int FindRecord(const CommentsContents& contents, char kind, std::string_view code) {
  for (std::size_t r = 0; r < contents.Count(); ++r) {
    const char* record = contents.Record(r);
    if (record[KindOffset] == kind && FieldText(record + CodeOffset, CodeSize) == code) return static_cast<int>(r);
  }
  return CommentNotFound;
}

void ShowCannotOpen(UserInterface& ui) {
  ui.Message(ui.LangText("SImpAbrirComent", "Imposible abrir archivo de comentarios."), Caption::Attention,
             Buttons::Ok);
}

const Entity* ExistingEntity(const Model& model, EntityKind kind, int index) {
  if (index < 0 || index >= model.EntityCountOf(kind)) return nullptr;
  return model.EntityAt(kind, index);
}

}  // namespace

std::string CommentsFilePath(const std::string& dataPath) {
  const auto slash = dataPath.find_last_of("/\\");
  // The prefix keeps its final separator. Without one, the current folder is searched and the
  // result has no folder part.
  const std::string prefix = slash == std::string::npos ? std::string() : dataPath.substr(0, slash + 1);
  const std::string name = BaseNameOf(dataPath) + ".QOM";
  if (auto found = FindFileNoCase(prefix.empty() ? std::filesystem::path(".") : std::filesystem::path(prefix), name)) {
    // An existing file's own spelling wins: if "colegio.qom" exists for a data file named
    // "Colegio", that spelling is returned.
    return prefix + found->filename().string();
  }
  return prefix + name;
}

char CommentKindOf(EntityKind kind) {
  switch (kind) {
    case EntityKind::Teacher:
      return 'P';
    case EntityKind::Group:
      return 'G';
    case EntityKind::Room:
      return 'A';
  }
  return 0;
}

int FindComment(Model& model, UserInterface& ui, EntityKind kind, int index) {
  // Cleared before any check, so every failure return leaves an empty comment.
  std::memset(model.EntityComment, 0, sizeof model.EntityComment);
  const auto path = ExistingFile(model.DataPath);
  if (!path) return CommentsFileMissing;
  const auto contents = ReadContents(*path);
  if (!contents) {
    ShowCannotOpen(ui);
    return CommentsFileUnreadable;
  }
  // The file is checked before the entity, so an unreadable file is reported even for an index out
  // of range.
  const Entity* entity = ExistingEntity(model, kind, index);
  if (entity == nullptr) return CommentNotFound;
  const int r = FindRecord(*contents, CommentKindOf(kind), FieldText(entity->ABREV));
  if (r < 0) return CommentNotFound;
  std::memcpy(model.EntityComment, contents->Record(static_cast<std::size_t>(r)) + TextOffset, CommentTextSize);
  TerminateField(model.EntityComment);
  return r;
}

bool WriteComment(Model& model, UserInterface& ui, EntityKind kind, int index) {
  const Entity* entity = ExistingEntity(model, kind, index);
  if (model.DataPath.empty() || entity == nullptr) return false;
  const std::string path = CommentsFilePath(model.DataPath);
  CommentsContents contents;
  // A file that exists but fails to read is left untouched; it is never replaced by a new, empty
  // one.
  if (FileExists(path)) {
    auto read = ReadContents(path);
    if (!read) {
      ShowCannotOpen(ui);
      return false;
    }
    contents = std::move(*read);
  } else {
    contents.bytes = Header();
  }

  // The record is zeroed first, so any bytes SetField leaves unfilled stay NUL.
  char record[CommentRecordSize] = {};
  record[KindOffset] = CommentKindOf(kind);
  SetField(record + CodeOffset, CodeSize, FieldText(entity->ABREV));
  SetField(record + TextOffset, CommentTextSize, FieldText(model.EntityComment));
  const int r = FindRecord(contents, record[KindOffset], FieldText(entity->ABREV));
  // Rewriting in place keeps each record at the position where it was first written.
  if (r >= 0) {
    std::memcpy(contents.Record(static_cast<std::size_t>(r)), record, CommentRecordSize);
  } else {
    contents.bytes.append(record, CommentRecordSize);
  }
  int error = 0;
  if (!WriteFileAtomically(path, contents.bytes.data(), contents.bytes.size(), &error)) {
    ui.Message(FailureText(ui, ui.LangText("SComentarioNoGrabado", "No se ha salvado el comentario."), path, error),
               Caption::Attention, Buttons::Ok);
    return false;
  }
  return true;
}

}  // namespace vestrado
