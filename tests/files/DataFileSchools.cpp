/*
 * Builds the data sets that the data-file tests write and read: a small school with a handful of
 * named subjects, groups, teachers, rooms, assignments and one pool, and a school filled to every
 * capacity. Each builder first frees the grids, resets the model and clears its sessions, so it
 * can be called again on a model already in use. The full school fills each text field to its
 * width with varied non-NUL bytes from FullText, and each entity grid with codes from
 * SetEntityGrid. That way every byte position of every record is exercised.
 */
#include "tests/files/DataFileSchools.h"

#include <string>

#include "core/base/FixedText.h"

namespace vestrado::test {
namespace {

// Texts of exactly n characters, varied by i, with bytes from the whole
// Windows-1252 range but never a NUL.
std::string FullText(int i, std::size_t n) {
  std::string s;
  // The result of % 255 plus 1 lies in 1..255, so no byte is NUL; for i = 0 the first bytes are 1,
  // 14 and 27.
  for (std::size_t k = 0; k < n; ++k) s.push_back(static_cast<char>(1 + (i * 7 + static_cast<int>(k) * 13) % 255));
  return s;
}

void SetEntityGrid(Entity& e, int slots, int seed) {
  // Grids are allocated before filling, since ResetModel and FreeGrids leave the entities without
  // them.
  AllocateEntityGrids(e);
  static const char codes[] = ".adopxz";
  // The modulo 7 picks only the seven letters of codes, never its terminating NUL.
  for (int s = 0; s < slots; ++s) e.grid[static_cast<std::size_t>(s)] = codes[(s * 3 + seed) % 7];
}

}  // namespace

void BuildSmallSchool(Model& m) {
  FreeGrids(m);
  ResetModel(m);
  ClearSessions(m, true);
  m.Days = 5;
  m.HoursPerDay = 7;
  m.Breaks[0] = 3;
  m.Breaks[1] = 5;
  m.Breaks[2] = m.Breaks[3] = 0;
  m.Breaks[4] = m.Breaks[5] = 0;
  m.MaxHoursPerDay = 5;
  m.MinHoursPerDay = 2;
  m.HalfHourMode = 1;
  m.DataLoaded = true;

  const char* subjects[][3] = {{"Matem\xE1ticas", "MAT", "MATEM"}, {"Lengua castellana", "LEN", "LENGUA"},
                               {"Educaci\xF3n f\xEDsica", "EF", "EDFIS"}, {"Ingl\xE9s", "ING", "INGLES"}};
  for (int i = 0; i < 4; ++i) {
    SubjectName& s = m.SubjectNames[static_cast<std::size_t>(i)];
    SetField(s.NOMBRE, subjects[i][0]);
    SetField(s.ABREV, subjects[i][1]);
    SetField(s.ABREV8, subjects[i][2]);
    // POND alternates between 1 and 2 across the four subjects.
    s.POND = static_cast<std::uint8_t>(1 + i % 2);
    s.COLORFONDO = PaletteColour(i);
    s.ESTILOFOND = 0;
    s.COLORFUENT = 0;
  }
  m.SubjectNameCount = 4;

  const char* groups[][4] = {{"1ESA", "ES", "1", "A"}, {"1ESB", "ES", "1", "B"}, {"2BA", "BA", "2", "A"}};
  for (int i = 0; i < 3; ++i) {
    Entity& g = m.Groups[static_cast<std::size_t>(i)];
    g.N = static_cast<std::int16_t>(10 * (i + 1));
    SetField(g.TURNO(), Entity::TurnoSize, "M");
    SetField(g.NIVEL(), Entity::NivelSize, groups[i][1]);
    SetField(g.CURSO(), Entity::CursoSize, groups[i][2]);
    SetField(g.GRUPO(), Entity::GrupoSize, groups[i][3]);
    SetField(g.ABREV, groups[i][0]);
    g.SetMAXALUM(static_cast<std::int16_t>(25 + i));
    // Every entity is given a readMark of 1, in both builders.
    g.readMark = 1;
    SetEntityGrid(g, m.SlotCount(), i);
  }
  m.GroupCount = 3;

  const char* teachers[][3] = {{"Mar\xED" "a P\xE9rez", "MPE", "Ciencias"}, {"Jos\xE9 N\xFA\xF1" "ez", "JNU", "Letras"},
                               {"Ana Garc\xED" "a", "AGA", "Ciencias"}};
  for (int i = 0; i < 3; ++i) {
    Entity& t = m.Teachers[static_cast<std::size_t>(i)];
    t.N = static_cast<std::int16_t>(10 * (i + 1));
    SetField(t.name, teachers[i][0]);
    SetField(t.ABREV, teachers[i][1]);
    SetField(t.second, teachers[i][2]);
    t.SetMAXHDIA(5);
    t.SetMINHDIA(1);
    // Only the first teacher gets a preference text; the others have an empty one.
    SetField(t.PREF, i == 0 ? "A1-2" : "");
    t.readMark = 1;
    SetEntityGrid(t, m.SlotCount(), 10 + i);
  }
  m.TeacherCount = 3;

  const char* rooms[][2] = {{"Aula 1\xBA A", "A1A"}, {"Gimnasio", "GIM"}};
  for (int i = 0; i < 2; ++i) {
    Entity& r = m.Rooms[static_cast<std::size_t>(i)];
    r.N = static_cast<std::int16_t>(10 * (i + 1));
    SetField(r.name, rooms[i][0]);
    SetField(r.ABREV, rooms[i][1]);
    SetField(r.second, i == 1 ? "B" : "");
    r.SetMAXALUM(30);
    r.readMark = 1;
    SetEntityGrid(r, m.SlotCount(), 20 + i);
  }
  m.RoomCount = 2;

  struct Row {
    const char *asig, *grup, *prof, *aula, *horas, *sesi;
    int ncon;
  };
  // The two EF rows share connection 7 and use "*" in the teacher column, and only connected rows
  // get SESICON, copied from their SESI text.
  const Row rows[] = {{"MAT", "1ESA", "MPE", "A1A", "4", "1111", NoneIndex},
                      {"LEN", "1ESA", "JNU", "A1A", "3\xBD", "21\xBD", NoneIndex},
                      {"EF", "1ESA", "*", "GIM", "2", "11", 7},
                      {"EF", "1ESB", "*", "GIM", "2", "11", 7},
                      {"ING", "2BA", "AGA", "*", "3", "111", NoneIndex}};
  int n = 0;
  for (const Row& row : rows) {
    Assignment* found = m.AssignmentAt(n++);
    if (found == nullptr) break;
    Assignment& a = *found;
    SetField(a.ASIG, row.asig);
    SetField(a.GRUP, row.grup);
    SetField(a.PROF, row.prof);
    SetField(a.AULA, row.aula);
    // The half-hour texts such as "3½" are why HalfHourMode is set to 1 above.
    SetField(a.NHORAS, row.horas);
    SetField(a.SESI, row.sesi);
    a.NALUM = 25;
    a.NCON = static_cast<std::int16_t>(row.ncon);
    if (row.ncon != NoneIndex) SetField(a.SESICON, row.sesi);
  }
  m.AssignmentCount = n;

  // The pool covers EF at level ES, course 1, with MPE and AGA each given one group.
  TeacherPool& p = m.TeacherPools[0];
  SetField(p.ASIG, "EF");
  SetField(p.NIVEL, "ES");
  SetField(p.CURSO, "1");
  SetField(p.PR[0], "MPE");
  SetField(p.PR[1], "AGA");
  p.NGR[0] = 1;
  p.NGR[1] = 1;
  m.PoolCount = 1;

  SetField(m.DataComment, "Horario del curso 2024-25. Revisar las guardias del mi\xE9rcoles.");
  // Connection 7 is the one the EF assignments point to, and it gets non-default colours and
  // style.
  m.Connections[7].COLORFONDO = 0x123456;
  m.Connections[7].ESTILOFOND = 2;
  m.Connections[7].COLORFUENT = 0xFFFFFF;
}

void BuildFullCapacitySchool(Model& m) {
  FreeGrids(m);
  ResetModel(m);
  ClearSessions(m, true);
  m.Days = DaysLimit;
  m.HoursPerDay = HoursPerDayLimit;
  const int breaks[6] = {2, 4, 7, 11, 15, 20};
  for (int i = 0; i < 6; ++i) m.Breaks[i] = breaks[i];
  m.MaxHoursPerDay = 12;
  m.MinHoursPerDay = 3;
  m.HalfHourMode = 1;
  m.DataLoaded = true;

  for (int i = 0; i < m.SubjectNameCapacity; ++i) {
    SubjectName& s = m.SubjectNames[static_cast<std::size_t>(i)];
    SetField(s.NOMBRE, FullText(i, 40));
    SetField(s.ABREV, FullText(i + 1, 4));
    SetField(s.ABREV8, FullText(i + 2, 8));
    // POND runs over its whole byte range, and COLORFUENT goes negative for every subject after
    // the first.
    s.POND = static_cast<std::uint8_t>(i % 256);
    s.COLORFONDO = i * 40503;
    s.ESTILOFOND = i % 8;
    s.COLORFUENT = -i;
  }
  m.SubjectNameCount = m.SubjectNameCapacity;

  int seed = 0;
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    auto& list = m.EntitiesOf(kind);
    for (int i = 0; i < m.EntityCapacityOf(kind); ++i) {
      Entity& e = list[static_cast<std::size_t>(i)];
      ++seed;
      e.N = static_cast<std::int16_t>(10 * (i + 1));
      SetField(e.name, FullText(seed, 40));  // groups: every sub-field non-empty
      SetField(e.ABREV, FullText(seed + 3, 4));
      // The seed's low and high bytes are split across the two limit bytes.
      e.limits[0] = static_cast<std::uint8_t>(seed);
      e.limits[1] = static_cast<std::uint8_t>(seed >> 8);
      SetField(e.second, FullText(seed + 5, 40));
      SetField(e.PREF, FullText(seed + 9, 40));
      e.readMark = 1;
      SetEntityGrid(e, m.SlotCount(), seed);
    }
    m.EntityCountRef(kind) = m.EntityCapacityOf(kind);
  }

  for (int i = 0; i < m.AssignmentCapacity; ++i) {
    Assignment& a = *m.AssignmentAt(i);
    SetField(a.ASIG, FullText(i, 4));
    SetField(a.GRUP, FullText(i + 1, 4));
    SetField(a.PROF, FullText(i + 2, 4));
    SetField(a.AULA, FullText(i + 3, 4));
    a.EDIFICIO = static_cast<char>('A' + i % 26);
    // NHORAS alternates between the half-hour text and three arbitrary bytes.
    SetField(a.NHORAS, i % 2 == 0 ? std::string("2\xBD") : FullText(i + 4, 3));
    SetField(a.SESI, FullText(i + 5, 28));
    // NALUM is negative for the first 3000 assignments, so signed storage is tested.
    a.NALUM = static_cast<std::int16_t>(i - 3000);
    a.TIPO = static_cast<char>("BGN"[i % 3]);
    // NCON runs 0 to 999, and NCONFLEX and NIVELCON never reach 0.
    a.NCON = static_cast<std::int16_t>(i % 1000);
    a.NCONFLEX = static_cast<std::int16_t>(i % 999 + 1);
    a.unused = static_cast<std::int16_t>(i);
    a.NIVELCON = static_cast<std::int16_t>(i % 9 + 1);
    SetField(a.SESICON, FullText(i + 6, 28));
    SetField(a.PREF, FullText(i + 7, 40));
  }
  m.AssignmentCount = m.AssignmentCapacity;

  for (int i = 0; i < Model::PoolCapacity; ++i) {
    TeacherPool& p = m.TeacherPools[static_cast<std::size_t>(i)];
    SetField(p.ASIG, FullText(i, 4));
    SetField(p.NIVEL, FullText(i + 1, 5));
    SetField(p.CURSO, FullText(i + 2, 3));
    for (int k = 0; k < 10; ++k) {
      SetField(p.PR[k], FullText(i + k, 4));
      p.NGR[k] = static_cast<std::uint8_t>(i + k);
      // Storing i * k in a byte wraps for larger pools, which still gives varied counter values.
      p.storedUsed[k] = static_cast<std::uint8_t>(i * k);
    }
  }
  m.PoolCount = Model::PoolCapacity;

  // One less than CommentSize, the longest text the comment field is filled with here.
  SetField(m.DataComment, FullText(77, Model::CommentSize - 1));
  for (int i = 0; i < Model::ConnectionLimit; ++i) {
    Connection& c = m.Connections[static_cast<std::size_t>(i)];
    // Every connection gets distinct colours, so a shifted or dropped record changes the
    // round-trip bytes.
    c.COLORFONDO = i * 16411;
    c.ESTILOFOND = i % 8;
    c.COLORFUENT = 0xFFFFFF - i;
  }
}

}  // namespace vestrado::test
