// The check of the teacher pools: each row, and for the last row the
// cross-check of every row against the assignments whose teacher is chosen
// from a pool.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/base/FixedText.h"
#include "core/model/Lookups.h"
#include "core/tables/Validation.h"
#include "core/tables/ValidationTools.h"

namespace vestrado {

using validation::ControlsOff;
using validation::PoolServes;
using validation::TrimFieldBlanks;

namespace {

// Table name given with every header, fault and error row of this check.
constexpr std::string_view AsigProf = "ASIGPROF";
// Count of teacher code and group count columns walked in each row.
constexpr int PoolColumns = 10;

// The smaller of the stated count and the rows held, kept within 0..PoolCapacity so every index
// below it is valid; e.g. a count of 12 with 8 rows held gives 8, and a negative count gives 0.
int PoolRows(const Model& model) {
  return std::clamp(std::min(model.PoolCount, static_cast<int>(model.TeacherPools.size())), 0, Model::PoolCapacity);
}

// NGR bytes are read as signed, so a byte of 255 adds -1 and a row can sum below 1 with nonzero
// columns.
int GroupSum(const TeacherPool& pool) {
  int sum = 0;
  for (std::uint8_t n : pool.NGR) sum += static_cast<std::int8_t>(n);
  return sum;
}

}  // namespace

// The header is written once; the last row's check runs the cross-check, so with no rows nothing
// else is written.
void Validation::CheckTeacherPools() {
  if (!model_.ChecksEnabled) return;
  ControlsOff off(errors_);
  Header(LangEntry("SErrAsigProf", "EN ASIGNATURAS DE PROFESORES"), AsigProf);
  const int rows = PoolRows(model_);
  for (int r = 0; r < rows; ++r) CheckTeacherPool(r);
}

// Fields are trimmed in place first, so these emptiness tests and the cross-check's comparisons
// see text without trailing blanks.
void Validation::CheckTeacherPool(int r) {
  const int rows = PoolRows(model_);
  if (!model_.ChecksEnabled || r < 0 || r >= rows) return;
  ControlsOff off(errors_);
  TeacherPool& pool = model_.TeacherPools[static_cast<std::size_t>(r)];
  TrimFieldBlanks(pool.ASIG);
  TrimFieldBlanks(pool.NIVEL);
  TrimFieldBlanks(pool.CURSO);
  for (auto& code : pool.PR) TrimFieldBlanks(code);
  const std::string_view subject = FieldText(pool.ASIG);
  if (subject.empty()) Fault(LangEntry("SErrSinAsig", "Sin asignatura en l\xEDnea n\xBA %d"), AsigProf, r, 0);
  if (FieldText(pool.NIVEL).empty()) Fault(LangEntry("SErrSinNivel", "Sin nivel en l\xEDnea n\xBA %d"), AsigProf, r, 1);
  if (FieldText(pool.CURSO).empty()) Fault(LangEntry("SErrSinCurso", "Sin curso en l\xEDnea n\xBA %d"), AsigProf, r, 2);
  // An empty subject was already reported, so it is not also reported as unknown.
  if (!subject.empty() && FindSubjectName(model_, subject, -1) < 0) {
    Fault(LangEntry("SErrNoExistAsig", "No existe asignatura de l\xEDnea n\xBA %d"), AsigProf, r, 0);
  }
  bool levelExists = false;
  // Met when some group has both the level and the course; with no groups the row is always
  // reported.
  const int groups = std::min(model_.GroupCount, model_.GroupCapacity);
  for (int g = 0; g < groups && !levelExists; ++g) {
    const Entity& group = *model_.EntityAt(EntityKind::Group, g);
    levelExists = FieldText(group.NIVEL(), Entity::NivelSize) == FieldText(pool.NIVEL) &&
                  FieldText(group.CURSO(), Entity::CursoSize) == FieldText(pool.CURSO);
  }
  if (!levelExists) Fault(LangEntry("SErrNoExistNivCur", "No existe Nivel/Curso de l\xEDnea n\xBA %d"), AsigProf, r, 1);
  if (GroupSum(pool) < 1) {
    Fault(LangEntry("SErrSinNGrup", "No se ha asignado ning\xFAn N\xBA de grupos en l\xEDnea n\xBA %d"), AsigProf, r, 0);
  }
  // A code counts as absent when its first character is NUL, which after trimming includes a code
  // of blanks only.
  if (std::all_of(std::begin(pool.PR), std::end(pool.PR), [](const char(&code)[CodeSize]) { return code[0] == 0; })) {
    Fault(LangEntry("SErrSinProf", "No se ha asignado ning\xFAn profesor en l\xEDnea n\xBA %d"), AsigProf, r, 0);
  }
  // Checking the last row, alone or as part of the full pass, also runs the cross-check.
  if (r >= rows - 1) CrossCheckPools();
}

void Validation::CrossCheckPools() {
  const int rows = PoolRows(model_);
  // How many groups' assignments take their teacher from each row.
  std::vector<int> demand(static_cast<std::size_t>(rows), 0);
  const int groups = std::min(model_.GroupCount, model_.GroupCapacity);
  // An assignment whose PROF starts with '*' takes its teacher from a pool; it is counted once,
  // for the first row serving its subject in its group. A null assignment ends the walk.
  for (int i = 0; i < model_.AssignmentCount; ++i) {
    const Assignment* a = model_.AssignmentAt(i);
    if (a == nullptr) break;
    if (a->PROF[0] != '*') continue;
    bool counted = false;
    for (int g = 0; g < groups && !counted; ++g) {
      const Entity& group = *model_.EntityAt(EntityKind::Group, g);
      if (FieldText(group.ABREV) != FieldText(a->GRUP)) continue;
      for (int p = 0; p < rows && !counted; ++p) {
        if (!PoolServes(model_.TeacherPools[static_cast<std::size_t>(p)], FieldText(a->ASIG), group)) continue;
        ++demand[static_cast<std::size_t>(p)];
        counted = true;
      }
    }
  }
  for (int j = 0; j < rows; ++j) {
    TeacherPool& pool = model_.TeacherPools[static_cast<std::size_t>(j)];
    const long long row = static_cast<long long>(j) + 1;
    for (int c = 0; c < PoolColumns; ++c) {
      // Trimmed again here because a single-row call has trimmed only that row.
      TrimFieldBlanks(pool.PR[c]);
      if (static_cast<std::int8_t>(pool.NGR[c]) <= 0) continue;
      const std::string_view code = FieldText(pool.PR[c]);
      if (code.empty()) {
        AddErrorRow(Text(LangEntry("SErrSinProfCol", "Sin profesor en columna %d, l\xEDnea %d."), {c + 1LL, row}),
                    AsigProf, j, 0);
      } else if (FindEntity(model_, EntityKind::Teacher, code, -1) == NoMatch) {
        AddErrorRow(
            Text(LangEntry("SErrProfDescCol", "Profesor desconocido en columna %d l\xEDnea %d."), {c + 1LL, row}),
            AsigProf, j, 1);
      }
    }
    const int sum = GroupSum(pool);
    // E.g. NGR columns summing to 3 while two assignments draw on the row give an error showing 3
    // and 2.
    if (demand[static_cast<std::size_t>(j)] != sum) {
      AddErrorRow(Text(LangEntry("SErrSimGrupIncorr",
                                 "Suma de grupos en l\xEDnea %d incorrecto (puestos: %d; en asignaturas:%d)"),
                       {row, static_cast<long long>(sum), static_cast<long long>(demand[static_cast<std::size_t>(j)])}),
                  AsigProf, j, 0);
    }
  }
}

}  // namespace vestrado
