/*
 * Keeps one record's availability grid in layers: the cells the user stored, the condition codes
 * worked out from the record's text, the shown merge of the two, and a clipboard. Teachers, groups
 * and rooms can be edited; an assignment only shows its prohibition grid. Load takes the record's
 * kind, short name, stored cells and text. Reload then rebuilds the condition and shown layers
 * from the model and sets editable_, so it must follow Load before SetCell. Edits reach the model
 * only through StoredFields, WriteGrid and WriteCodes. Totals compares the demanded, real and
 * available hours.
 */
#include "core/model/PreferenceGrid.h"

#include <algorithm>
#include <cstring>

#include "core/model/ClassHours.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Hours.h"
#include "core/model/Lookups.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

// The stored cells are split over two fields at this count. For example, 240 cells give a first
// field of 200 and a second of 40.
constexpr std::size_t FirstFieldCells = 200;

// Only teacher, group and room map to an entity. Any other kind, an assignment included, gives
// false, so the entity writers refuse it.
bool EntityKindOf(char kind, EntityKind& out) {
  switch (kind) {
    case PrefTeacher: out = EntityKind::Teacher; return true;
    case PrefGroup: out = EntityKind::Group; return true;
    case PrefRoom: out = EntityKind::Room; return true;
    default: return false;
  }
}

// The entity whose ABREV equals the short name exactly; -1 when none.
int ExactEntity(const Model& model, EntityKind kind, const std::string& abrev) {
  const int found = FindEntity(model, kind, abrev, -1);
  return found >= 0 ? found : -1;
}

// Fixed-size char fields may lack a terminator, so strnlen stops at the field size.
std::string_view Field(const char* text, std::size_t size) { return {text, strnlen(text, size)}; }

}  // namespace

PreferenceGrid::PreferenceGrid()
    : stored_(BlankGrid()), shown_(BlankGrid()), condition_(BlankGrid()), clipGrid_(BlankGrid()) {}

void PreferenceGrid::Load(char kind, std::string_view abrev, std::string_view storedCells, std::string_view text,
                          int assignment) {
  kind_ = kind;
  abrev_ = std::string(abrev.substr(0, CodeSize - 1));
  assignment_ = kind == PrefAssignment ? assignment : -1;
  stored_ = BlankGrid();
  // Copies at most one grid of cells. A shorter input leaves the rest of the grid as BlankGrid
  // returns it.
  std::copy_n(storedCells.begin(), std::min(storedCells.size(), stored_.size()), stored_.begin());
  SetText(text);
}

void PreferenceGrid::Reload(const Model& model) {
  shown_ = BlankGrid();
  condition_ = BlankGrid();
  editable_ = false;
  if (kind_ == PrefTeacher || kind_ == PrefGroup || kind_ == PrefRoom) {
    // Condition codes come from the text. A cell whose condition is '.' shows the stored code
    // instead, within min(SlotCount, MaxSlots) cells.
    CodesIntoGrid(model, condition_, TextToCodes(model, text_), OrderingMode);
    shown_ = condition_;
    const int cells = std::min(model.SlotCount(), MaxSlots);
    for (int c = 0; c < cells; ++c) {
      if (shown_[static_cast<std::size_t>(c)] == '.') shown_[static_cast<std::size_t>(c)] = stored_[static_cast<std::size_t>(c)];
    }
    editable_ = true;
  } else if (kind_ == PrefAssignment) {
    // For an assignment all three layers end up equal and editable_ stays false. SetCell then only
    // restores the condition code.
    if (model.AssignmentAt(assignment_) != nullptr && assignment_ < model.AssignmentCount) {
      AssignmentGrid(model, assignment_, shown_, ProhibitionMode);
    }
    stored_ = shown_;
    condition_ = shown_;
  }
}

char PreferenceGrid::ShownAt(int cell) const {
  if (cell < 0 || cell >= MaxSlots) return '.';
  return shown_[static_cast<std::size_t>(cell)];
}

int PreferenceGrid::CellIndex(const Model& model, int hour, int column) {
  if (hour < 0 || hour >= model.HoursPerDay || column < 0 || column >= 2 * model.Days) return -1;
  // Each day takes two columns, one per half hour. With 6 hours a day, hour 3 in column 5 gives 2
  // × 12 + 6 + 1 = 31.
  return (column / 2) * model.HoursPerDay * 2 + hour * 2 + column % 2;
}

char PreferenceGrid::NextCode(char code) {
  static constexpr char Cycle[] = {'.', 'p', 'x', 'z', 'a', 'd', 'o'};
  const auto* it = std::find(std::begin(Cycle), std::end(Cycle), code);
  // The cycle runs '.', 'p', 'x', 'z', 'a', 'd', 'o' and back to '.'. An unknown code also gives
  // '.'.
  if (it == std::end(Cycle) || it + 1 == std::end(Cycle)) return '.';
  return *(it + 1);
}

char PreferenceGrid::TypedCode(char key) {
  // Upper-case keys are folded to lower case. A key that is not an availability code clears the
  // cell to '.'.
  if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
  return IsAvailabilityCode(key) ? key : '.';
}

void PreferenceGrid::SetCell(const Model& model, int cell, char code) {
  if (cell < 0 || cell >= std::min(model.SlotCount(), MaxSlots)) return;
  const auto c = static_cast<std::size_t>(cell);
  if (!editable_) {
    shown_[c] = condition_[c];
    return;
  }
  shown_[c] = TypedCode(code);
  if (condition_[c] != '.') {
    shown_[c] = condition_[c];  // a condition code always wins
    return;
  }
  stored_[c] = shown_[c];
  // Without half hours the hour is one cell to the user: both halves follow.
  if (model.HalfHourMode == 0 && c + 1 < stored_.size()) stored_[c + 1] = shown_[c];
}

std::pair<std::string, std::string> PreferenceGrid::StoredFields(const Model& model) const {
  const std::size_t n = static_cast<std::size_t>(std::clamp(model.SlotCount(), 0, MaxSlots));
  const std::string cells(stored_.begin(), stored_.begin() + static_cast<std::ptrdiff_t>(n));
  if (n > FirstFieldCells) return {cells.substr(0, FirstFieldCells), cells.substr(FirstFieldCells)};
  return {cells, std::string()};
}

std::string PreferenceGrid::Normalised(const Model& model, std::string_view text) {
  return CodesToText(TextToCodes(model, text));
}

bool PreferenceGrid::WriteGrid(Model& model) const {
  EntityKind kind;
  if (!EntityKindOf(kind_, kind)) return false;
  // The entity is found by exact short name. When none matches, nothing is written and the result
  // is false.
  Entity* entity = model.EntityAt(kind, ExactEntity(model, kind, abrev_));
  if (entity == nullptr) return false;
  if (!entity->HasGrids()) AllocateEntityGrids(*entity);
  const std::size_t n = static_cast<std::size_t>(std::clamp(model.SlotCount(), 0, MaxSlots));
  std::copy_n(stored_.begin(), std::min(n, entity->grid.size()), entity->grid.begin());
  return true;
}

bool PreferenceGrid::WriteCodes(Model& model) const {
  if (kind_ == PrefAssignment) {
    vestrado::Assignment* a = model.AssignmentAt(assignment_);
    if (a == nullptr || assignment_ >= model.AssignmentCount) return false;
    // For an assignment, the text is parsed straight into its PREF field.
    TextToCodes(model, text_, a->PREF);
    return true;
  }
  EntityKind kind;
  if (!EntityKindOf(kind_, kind)) return false;
  Entity* entity = model.EntityAt(kind, ExactEntity(model, kind, abrev_));
  if (entity == nullptr) return false;
  TextToCodes(model, text_, entity->PREF);
  return true;
}

PreferenceTotals PreferenceGrid::Totals(const Model& model) const {
  PreferenceTotals totals;
  if (kind_ == PrefAssignment) {
    const vestrado::Assignment* a = model.AssignmentAt(assignment_);
    if (a == nullptr || assignment_ >= model.AssignmentCount) return totals;
    // For an assignment, demanded and real are both worked out from its NHORAS field.
    totals.Demanded = HalfHoursOf(Field(a->NHORAS, sizeof a->NHORAS));
    totals.Real = HalfHoursOf(Field(a->NHORAS, sizeof a->NHORAS));
    totals.Available = FreeCells(model, shown_, Field(a->PREF, sizeof a->PREF));
    return totals;
  }
  EntityKind kind;
  if (!EntityKindOf(kind_, kind)) return totals;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const vestrado::Assignment& a = model.Assignments[static_cast<std::size_t>(i)];
    const char* code = kind == EntityKind::Teacher ? a.PROF : kind == EntityKind::Group ? a.GRUP : a.AULA;
    // Demanded sums NHORAS over every assignment whose teacher, group or room field equals this
    // short name.
    if (Field(code, CodeSize) == abrev_) totals.Demanded += HalfHoursOf(Field(a.NHORAS, sizeof a.NHORAS));
  }
  if (kind == EntityKind::Teacher) {
    for (int p = 0; p < model.PoolCount && p < static_cast<int>(model.TeacherPools.size()); ++p) {
      const TeacherPool& pool = model.TeacherPools[static_cast<std::size_t>(p)];
      // Each of a pool's ten slots that names this teacher adds the subject hours times that
      // slot's NGR count.
      for (int k = 0; k < 10; ++k) {
        if (Field(pool.PR[k], CodeSize) != abrev_) continue;
        const int hours = PoolSubjectHours(model, Field(pool.ASIG, sizeof pool.ASIG), Field(pool.NIVEL, sizeof pool.NIVEL),
                                           Field(pool.CURSO, sizeof pool.CURSO));
        totals.Demanded = static_cast<int>(totals.Demanded + hours * pool.NGR[k]);
      }
    }
  }
  const int index = ExactEntity(model, kind, abrev_);
  const Entity* entity = model.EntityAt(kind, index);
  if (entity == nullptr) return totals;
  // ClassHours takes the kind as a code: 1 for a group, 2 for a teacher, 3 for a room.
  totals.Real = ClassHours(model, kind == EntityKind::Group ? 1 : kind == EntityKind::Teacher ? 2 : 3, index);
  // A grid being edited counts as typed, before it is written to the record.
  if (editable_) {
    totals.Available = FreeCells(model, stored_, Field(entity->PREF, sizeof entity->PREF));
  } else if (entity->HasGrids()) {
    totals.Available = FreeCells(model, entity->grid, Field(entity->PREF, sizeof entity->PREF));
  }
  return totals;
}

void PreferenceGrid::Copy() {
  clipGrid_ = stored_;
  clipText_ = text_;
  clipFilled_ = true;
}

void PreferenceGrid::Cut() {
  // Cut clears the stored cells and the text but leaves the shown and condition layers until the
  // next Reload.
  Copy();
  stored_ = BlankGrid();
  text_.clear();
}

bool PreferenceGrid::Paste() {
  // Paste is false until a Copy or Cut has filled the clipboard. Load does not touch the
  // clipboard, so a copy can be pasted into another record.
  if (!clipFilled_) return false;
  stored_ = clipGrid_;
  text_ = clipText_;
  return true;
}

}  // namespace vestrado
