#include "core/model/RecordCodecs.h"

#include <cstring>

#include "core/base/FixedText.h"
#include "core/base/LittleEndian.h"

namespace vestrado {
namespace {

// Text fields are copied whole (bytes after the terminator included) so
// that a record read and written again keeps every byte; reading forces the
// terminator.
template <std::size_t N>
void PutText(ByteWriter& w, std::size_t offset, const char (&field)[N]) {
  w.Seek(offset);
  w.Bytes(field, N);
}
template <std::size_t N>
void GetText(ByteReader& r, std::size_t offset, char (&field)[N]) {
  r.Seek(offset);
  r.Bytes(field, N);
  TerminateField(field);
}

}  // namespace

// SubjectName: NOMBRE 0, ABREV 41, ABREV8 46, POND 55, colours 56, 60, 64.
static_assert(64 + 4 == SubjectNameRecordSize);

void EncodeSubjectName(const SubjectName& s, unsigned char* out) {
  ByteWriter w(out, SubjectNameRecordSize);
  PutText(w, 0, s.NOMBRE);
  PutText(w, 41, s.ABREV);
  PutText(w, 46, s.ABREV8);
  w.Seek(55);
  w.U8(s.POND);
  w.I32(s.COLORFONDO);
  w.I32(s.ESTILOFOND);
  w.I32(s.COLORFUENT);
}

void DecodeSubjectName(const unsigned char* in, SubjectName& s) {
  ByteReader r(in, SubjectNameRecordSize);
  GetText(r, 0, s.NOMBRE);
  GetText(r, 41, s.ABREV);
  GetText(r, 46, s.ABREV8);
  r.Seek(55);
  s.POND = r.U8();
  s.COLORFONDO = r.I32();
  s.ESTILOFOND = r.I32();
  s.COLORFUENT = r.I32();
}

// Entity: N 0, name 2, ABREV 43, limits 48, second 50, read mark 91, PREF 92,
// padding 133, grid reference 136, occupancy reference 140.
static_assert(140 + 4 == EntityRecordSize);

void EncodeEntity(const Entity& e, unsigned char* out) {
  ByteWriter w(out, EntityRecordSize);
  w.I16(e.N);
  PutText(w, 2, e.name);
  PutText(w, 43, e.ABREV);
  w.Seek(48);
  w.U8(e.limits[0]);
  w.U8(e.limits[1]);
  PutText(w, 50, e.second);
  w.Seek(91);
  w.U8(e.readMark);
  PutText(w, 92, e.PREF);
}

void DecodeEntity(const unsigned char* in, Entity& e) {
  ByteReader r(in, EntityRecordSize);
  e.N = r.I16();
  GetText(r, 2, e.name);
  GetText(r, 43, e.ABREV);
  r.Seek(48);
  e.limits[0] = r.U8();
  e.limits[1] = r.U8();
  GetText(r, 50, e.second);
  r.Seek(91);
  e.readMark = r.U8();
  GetText(r, 92, e.PREF);
}

// Assignment: ASIG 0, GRUP 5, PROF 10, AULA 15, EDIFICIO 20, NHORAS 21, SESI 25,
// NALUM 54, TIPO 56, padding 57, NCON 58, NCONFLEX 60, unused 62, NIVELCON 64,
// SESICON 66, PREF 95.
static_assert(95 + 41 == AssignmentRecordSize);

void EncodeAssignment(const Assignment& a, unsigned char* out) {
  ByteWriter w(out, AssignmentRecordSize);
  PutText(w, 0, a.ASIG);
  PutText(w, 5, a.GRUP);
  PutText(w, 10, a.PROF);
  PutText(w, 15, a.AULA);
  w.Seek(20);
  w.U8(static_cast<std::uint8_t>(a.EDIFICIO));
  PutText(w, 21, a.NHORAS);
  PutText(w, 25, a.SESI);
  w.Seek(54);
  w.I16(a.NALUM);
  w.U8(static_cast<std::uint8_t>(a.TIPO));
  w.Seek(58);
  w.I16(a.NCON);
  w.I16(a.NCONFLEX);
  w.I16(a.unused);
  w.I16(a.NIVELCON);
  PutText(w, 66, a.SESICON);
  PutText(w, 95, a.PREF);
}

void DecodeAssignment(const unsigned char* in, Assignment& a) {
  ByteReader r(in, AssignmentRecordSize);
  GetText(r, 0, a.ASIG);
  GetText(r, 5, a.GRUP);
  GetText(r, 10, a.PROF);
  GetText(r, 15, a.AULA);
  r.Seek(20);
  a.EDIFICIO = static_cast<char>(r.U8());
  GetText(r, 21, a.NHORAS);
  GetText(r, 25, a.SESI);
  r.Seek(54);
  a.NALUM = r.I16();
  a.TIPO = static_cast<char>(r.U8());
  r.Seek(58);
  a.NCON = r.I16();
  a.NCONFLEX = r.I16();
  a.unused = r.I16();
  a.NIVELCON = r.I16();
  GetText(r, 66, a.SESICON);
  GetText(r, 95, a.PREF);
}

// TeacherPool: ASIG 0, NIVEL 5, CURSO 11, PR1..PR10 15, NGR1..NGR10 65, use 75.
// The ten use bytes are the run-time counters of the last session build
// (groups given to each pool teacher), which the search recounts from zero:
// they are no setting of the user's. The file's own bytes are written back
// as they were read (zero for a pool made in this run), so that a data set
// saved unchanged keeps its bytes whichever page of the data window was
// committed and whether a solution or a saved state was read.
static_assert(75 + 10 == TeacherPoolRecordSize);

void EncodeTeacherPool(const TeacherPool& p, unsigned char* out) {
  ByteWriter w(out, TeacherPoolRecordSize);
  PutText(w, 0, p.ASIG);
  PutText(w, 5, p.NIVEL);
  PutText(w, 11, p.CURSO);
  for (int i = 0; i < 10; ++i) PutText(w, 15 + 5 * i, p.PR[i]);
  w.Seek(65);
  w.Bytes(p.NGR, 10);
  w.Bytes(p.storedUsed, 10);
}

void DecodeTeacherPool(const unsigned char* in, TeacherPool& p) {
  ByteReader r(in, TeacherPoolRecordSize);
  GetText(r, 0, p.ASIG);
  GetText(r, 5, p.NIVEL);
  GetText(r, 11, p.CURSO);
  for (int i = 0; i < 10; ++i) GetText(r, 15 + 5 * i, p.PR[i]);
  r.Seek(65);
  r.Bytes(p.NGR, 10);
  r.Bytes(p.used, 10);
  std::memcpy(p.storedUsed, p.used, sizeof p.storedUsed);
}

// FreeText: slot 0, teacher 2, group 7, room 12, five lines of 26 at 17, padding 147.
static_assert(17 + 5 * 26 + 1 == FreeTextRecordSize);

void EncodeFreeText(const FreeText& f, unsigned char* out) {
  ByteWriter w(out, FreeTextRecordSize);
  w.I16(f.slot);
  PutText(w, 2, f.teacher);
  PutText(w, 7, f.group);
  PutText(w, 12, f.room);
  for (int i = 0; i < 5; ++i) PutText(w, 17 + 26 * i, f.lines[i]);
}

void DecodeFreeText(const unsigned char* in, FreeText& f) {
  ByteReader r(in, FreeTextRecordSize);
  f.slot = r.I16();
  GetText(r, 2, f.teacher);
  GetText(r, 7, f.group);
  GetText(r, 12, f.room);
  for (int i = 0; i < 5; ++i) GetText(r, 17 + 26 * i, f.lines[i]);
}

// Connection: member list reference 0, colours 4, 8, 12, flexible flag 16,
// grid reference 20, rows 24, columns 28.
static_assert(28 + 4 == ConnectionRecordSize);

void EncodeConnection(const Connection& c, unsigned char* out) {
  ByteWriter w(out, ConnectionRecordSize);
  w.Seek(4);
  w.I32(c.COLORFONDO);
  w.I32(c.ESTILOFOND);
  w.I32(c.COLORFUENT);
}

void DecodeConnection(const unsigned char* in, Connection& c) {
  ByteReader r(in, ConnectionRecordSize);
  r.Seek(4);
  c.COLORFONDO = r.I32();
  c.ESTILOFOND = r.I32();
  c.COLORFUENT = r.I32();
}

}  // namespace vestrado
