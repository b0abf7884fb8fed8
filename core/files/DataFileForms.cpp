/*
 * Converts the records of every data-file version into the model's current records, and gives each
 * form's size on disk so the reader can check a file's length first. Newer versions go to the
 * record codecs; older ones are read field by field at fixed offsets, and the fields they lack
 * keep their reset values.
 */
#include "core/files/DataFileForms.h"

#include <cstring>
#include <string>

#include "core/base/FixedText.h"
#include "core/model/RecordCodecs.h"

namespace vestrado {
namespace {

// Copies the text of an old field of srcLen bytes (up to its terminator)
// into a field of the current record, cut to the field.
template <std::size_t N>
void CopyText(char (&dest)[N], const unsigned char* src, std::size_t srcLen) {
  // FieldText stops at a terminator within srcLen, and SetField cuts the text to the destination
  // field.
  SetField(dest, FieldText(reinterpret_cast<const char*>(src), srcLen));
}

// Little-endian: the bytes 0x34, 0x12 give 0x1234, and 0xFF, 0xFF give -1 through the unsigned
// 16-bit cast.
std::int16_t I16At(const unsigned char* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
std::int32_t I32At(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}

// In ASCII the digits come before the capital letters, so '9' is below 'A' and a plain character
// comparison orders the versions.
bool AtLeast(char version, char than) { return version >= than; }

}  // namespace

std::size_t SubjectNameFormSize(char version, char formMark) {
  if (!AtLeast(version, '5')) return 26;
  if (!AtLeast(version, 'C')) return formMark == '0' ? 27 : 47;
  if (version == 'C') return 56;
  return SubjectNameRecordSize;
}

std::size_t EntityFormSize(char version) {
  if (!AtLeast(version, 'A')) return 37;
  if (version == 'A') return 98;
  if (version == 'B') return 100;
  return EntityRecordSize;
}

std::size_t AssignmentFormSize(char version) {
  if (!AtLeast(version, '9')) return 42;
  if (version == '9' || version == 'A') return 100;
  if (version == 'B' || version == 'C') return 102;
  if (version == 'D') return 106;
  return AssignmentRecordSize;
}

std::size_t ConnectionFormSize(char version) {
  if (!AtLeast(version, 'D')) return 0;
  if (version == 'D') return 16;
  return ConnectionRecordSize;
}

std::size_t GridFormSize(char version, int days, int hoursPerDay) {
  const auto hours = static_cast<std::size_t>(days) * static_cast<std::size_t>(hoursPerDay);
  // Example: 5 days of 6 hours give 30 bytes before version '9' and 60 from it on.
  return AtLeast(version, '9') ? 2 * hours : hours;
}

// Groups, teachers and rooms share one form, each followed by its grid. Example: version '3', 2
// subject names, 1 group, 5 days of 6 hours gives 2 × 26 + 37 + 30 = 119 bytes.
std::size_t DataFileBodySize(const DataFileHeader& h) {
  const char v = h.version;
  auto times = [](int count, std::size_t size) { return static_cast<std::size_t>(count) * size; };
  const std::size_t entity = EntityFormSize(v) + GridFormSize(v, h.days, h.hoursPerDay);
  std::size_t size = times(h.subjectNames, SubjectNameFormSize(v, h.FormMark())) +
                     times(h.groups + h.teachers + h.rooms, entity) + times(h.assignments, AssignmentFormSize(v));
  if (AtLeast(v, 'A')) size += times(h.pools, TeacherPoolRecordSize);
  if (AtLeast(v, '4')) size += Model::CommentSize;
  return size + ConnectionFormSize(v) * Model::ConnectionLimit;
}

void ReadSubjectNameForm(const unsigned char* in, char version, char formMark, int index, SubjectName& s) {
  if (AtLeast(version, 'D')) {
    DecodeSubjectName(in, s);
    return;
  }
  const std::size_t size = SubjectNameFormSize(version, formMark);
  const std::size_t nameLen = size == 26 || size == 27 ? 21 : 41;
  CopyText(s.NOMBRE, in, nameLen);
  CopyText(s.ABREV, in + nameLen, CodeSize);
  std::size_t pos = nameLen + CodeSize;
  if (version == 'C') {
    CopyText(s.ABREV8, in + pos, 9);
    pos += 9;
  }
  // The 26-byte form has no byte for POND, so it gets 1; the colour comes from the palette by the
  // record's index.
  s.POND = size == 26 ? 1 : in[pos];
  s.COLORFONDO = PaletteColour(index);
  s.ESTILOFOND = 4;
  s.COLORFUENT = 0;
}

void ReadEntityForm(const unsigned char* in, char version, Entity& e) {
  if (AtLeast(version, 'C')) {
    DecodeEntity(in, e);
    return;
  }
  if (!AtLeast(version, 'A')) {
    // Name text of 21 bytes (20 kept), code at 21, limits at 26, 9 bytes unused.
    SetField(e.name, FieldText(reinterpret_cast<const char*>(in), 20));
    CopyText(e.ABREV, in + 21, CodeSize);
    e.limits[0] = in[26];
    e.limits[1] = in[27];
    return;
  }
  // "A" and "B": name text of 41 bytes (40 kept), code at 41, limits at 46,
  // conditions at 49 (40 kept), unused bytes at the end.
  SetField(e.name, FieldText(reinterpret_cast<const char*>(in), 40));
  CopyText(e.ABREV, in + 41, CodeSize);
  e.limits[0] = in[46];
  e.limits[1] = in[47];
  SetField(e.PREF, FieldText(reinterpret_cast<const char*>(in + 49), 40));
}

void ReadGridForm(const unsigned char* in, char version, int days, int hoursPerDay, Entity& e) {
  const std::size_t slots = static_cast<std::size_t>(days) * static_cast<std::size_t>(hoursPerDay) * 2;
  // A grid smaller than the current days and hours need is left as reset.
  if (e.grid.size() < slots) return;
  if (AtLeast(version, '9')) {
    std::memcpy(e.grid.data(), in, slots);
    return;
  }
  // Before '9' a cell is one hour written into both half-hours: the byte for hour 3 fills grid[6]
  // and grid[7].
  for (std::size_t hour = 0; hour < slots / 2; ++hour) {
    e.grid[2 * hour] = static_cast<char>(in[hour]);
    e.grid[2 * hour + 1] = static_cast<char>(in[hour]);
  }
}

void ReadAssignmentForm(const unsigned char* in, char version, Assignment& a) {
  if (AtLeast(version, 'E')) {
    DecodeAssignment(in, a);
    return;
  }
  CopyText(a.ASIG, in + 0, CodeSize);
  CopyText(a.GRUP, in + 5, CodeSize);
  CopyText(a.PROF, in + 10, CodeSize);
  CopyText(a.AULA, in + 15, CodeSize);
  if (!AtLeast(version, '9')) {
    // Hours as a byte at 20, pattern of 8 at 21, pupils 29, type 31,
    // connection 32, connected pattern of 8 at 34.
    SetField(a.NHORAS, std::to_string(in[20]));
    CopyText(a.SESI, in + 21, 8);
    a.NALUM = I16At(in + 29);
    a.TIPO = static_cast<char>(in[31]);
    a.NCON = I16At(in + 32);
    CopyText(a.SESICON, in + 34, 8);
    return;
  }
  // From "9" on: hours text of 4, patterns of 15, conditions of 41. "B" has a
  // byte after the pattern, "C" and "D" a byte before the hours, and both a
  // byte after the type.
  std::size_t pos = 20;
  if (version == 'C' || version == 'D') ++pos;
  CopyText(a.NHORAS, in + pos, 4);
  pos += 4;
  CopyText(a.SESI, in + pos, 15);
  pos += 15;
  if (version == 'B') ++pos;
  a.NALUM = I16At(in + pos);
  pos += 2;
  a.TIPO = static_cast<char>(in[pos]);
  pos += 1;
  if (version != '9' && version != 'A') ++pos;
  a.NCON = I16At(in + pos);
  pos += 2;
  if (version == 'D') {
    // In 'D' a kind byte and one unused byte come before the level; kind 'F' moves the connection
    // into NCONFLEX and leaves NCON at NoneIndex.
    const char kind = static_cast<char>(in[pos]);
    pos += 2;
    a.NIVELCON = I16At(in + pos);
    pos += 2;
    if (kind == 'F') {
      a.NCONFLEX = a.NCON;
      a.NCON = static_cast<std::int16_t>(NoneIndex);
    }
  }
  CopyText(a.SESICON, in + pos, 15);
  pos += 15;
  CopyText(a.PREF, in + pos, 41);
}

void ReadConnectionForm(const unsigned char* in, char version, Connection& c) {
  // In the 16-byte 'D' form the first four bytes are not read; three 32-bit values follow at 4, 8
  // and 12.
  if (version == 'D') {
    c.COLORFONDO = I32At(in + 4);
    c.ESTILOFOND = I32At(in + 8);
    c.COLORFUENT = I32At(in + 12);
    return;
  }
  DecodeConnection(in, c);
}

void SplitVersion9GroupText(Entity& g) {
  // The text is copied out before the name bytes are cleared. Example: "ABCDEFGH" gives NIVEL
  // "GH", CURSO "ABCDEFG" and GRUPO "H", each then cut to its field size.
  const std::string text(FieldText(g.name, 20));
  std::memset(g.name, 0, 40);
  const std::size_t n = text.size();
  SetField(g.NIVEL(), Entity::NivelSize, n > 6 ? std::string_view(text).substr(6) : std::string_view());
  SetField(g.CURSO(), Entity::CursoSize, n > 0 ? std::string_view(text).substr(0, n - 1) : std::string_view());
  SetField(g.GRUPO(), Entity::GrupoSize, n > 0 ? std::string_view(text).substr(n - 1) : std::string_view());
}

void DeriveGroupFieldsFromCode(Entity& g) {
  if (!FieldText(g.NIVEL(), Entity::NivelSize).empty() || !FieldText(g.CURSO(), Entity::CursoSize).empty() ||
      !FieldText(g.GRUPO(), Entity::GrupoSize).empty()) {
    return;
  }
  const std::string_view code = FieldText(g.ABREV);
  const std::size_t n = code.size();
  if (n == 0) return;
  // Examples: code "12AB" gives "12", "A", "B"; code "ABC" gives "A", "B", "C"; code "3B" gives
  // "3", "3", "B".
  SetField(g.NIVEL(), Entity::NivelSize, code.substr(0, n == 4 ? 2 : 1));
  const std::size_t course = n <= 2 ? 0 : n - 2;  // character 1, 2 or 3 counting from 1
  SetField(g.CURSO(), Entity::CursoSize, code.substr(course, 1));
  SetField(g.GRUPO(), Entity::GrupoSize, code.substr(n - 1, 1));
}

void RaiseVersion9ConditionDays(Assignment& a) {
  const std::size_t len = FieldText(a.PREF).size();
  // Ten items of four characters. Only an item start inside the text that holds '1' to '9'
  // changes, moving 16 places, so '1' becomes 'A'.
  for (std::size_t item = 0; item < 10; ++item) {
    const std::size_t at = item * 4;
    if (at < len && a.PREF[at] >= '1' && a.PREF[at] <= '9') a.PREF[at] = static_cast<char>(a.PREF[at] + 16);
  }
}

}  // namespace vestrado
