/*
 * Builds the rows of the code list dialogs. Entity indices are sorted by the text of their ABREV
 * field, and each entity or subject name becomes a string list of its fields. The fields are
 * converted with FromAnsi from their stored code page.
 */
#include "gui/common/CodeLists.h"

#include <algorithm>
#include <string_view>

#include "core/base/FixedText.h"
#include "gui/common/Text.h"

namespace vestrado {

std::vector<int> ShortNameOrder(const Model& model, EntityKind kind) {
  std::vector<int> order;
  for (int i = 0; i < model.EntityCountOf(kind); ++i) {
    // Null entries are left out, so the sort and EntityRows can dereference every index kept.
    if (model.EntityAt(kind, i) != nullptr) order.push_back(i);
  }
  // The sort is stable and the indices start ascending, so equal short names keep index order.
  // Indices 4 and 1, both "A", end up as 1, 4.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return FieldText(model.EntityAt(kind, a)->ABREV) < FieldText(model.EntityAt(kind, b)->ABREV);
  });
  return order;
}

std::vector<QStringList> EntityRows(const Model& model, EntityKind kind) {
  std::vector<QStringList> rows;
  for (int i : ShortNameOrder(model, kind)) {
    const Entity& e = *model.EntityAt(kind, i);
    if (kind == EntityKind::Group) {
      // Groups give five columns and the other kinds two, so a dialog's column count depends on
      // the kind.
      rows.push_back({FromAnsi(FieldText(e.ABREV)), FromAnsi(FieldText(e.TURNO(), Entity::TurnoSize)),
                      FromAnsi(FieldText(e.NIVEL(), Entity::NivelSize)),
                      FromAnsi(FieldText(e.CURSO(), Entity::CursoSize)),
                      FromAnsi(FieldText(e.GRUPO(), Entity::GrupoSize))});
    } else {
      rows.push_back({FromAnsi(FieldText(e.ABREV)), FromAnsi(FieldText(e.name))});
    }
  }
  return rows;
}

std::vector<QStringList> SubjectNameRows(const Model& model) {
  std::vector<int> order;
  for (int i = 0; i < model.SubjectNameCount; ++i) order.push_back(i);
  auto code = [&model](int i) { return FieldText(model.SubjectNames[static_cast<std::size_t>(i)].ABREV); };
  // Same stable ordering as ShortNameOrder, but over every subject name, because this array has no
  // null slots to skip.
  std::stable_sort(order.begin(), order.end(), [&code](int a, int b) { return code(a) < code(b); });
  std::vector<QStringList> rows;
  for (int i : order) {
    const SubjectName& s = model.SubjectNames[static_cast<std::size_t>(i)];
    rows.push_back({FromAnsi(FieldText(s.ABREV)), FromAnsi(FieldText(s.NOMBRE))});
  }
  return rows;
}

}  // namespace vestrado
