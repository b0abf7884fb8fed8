#include "gui/solution/EntitySearchDialog.h"

namespace vestrado {
namespace {

struct SearchSpec {
  const char* name;
  const char* caption;
  QStringList titles;
};

SearchSpec SpecOf(EntityKind kind) {
  switch (kind) {
    case EntityKind::Group:
      return {"wwSearchDialogGrup", "Buscar grupo", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}};
    case EntityKind::Room: return {"wwSearchDialogAula", "Buscar aula", {"ABREV", "NOMBRE"}};
    default: return {"wwSearchDialogProf", "Buscar profesor", {"ABREV", "NOMBRE"}};
  }
}

}  // namespace

TEntitySearchDialog::TEntitySearchDialog(const Model& model, EntityKind kind, int currentPosition, QWidget* parent)
    : TListSearchDialog(QString::fromLatin1(SpecOf(kind).name), QString::fromLatin1(SpecOf(kind).caption),
                        CodeList{SpecOf(kind).titles, EntityRows(model, kind)}, currentPosition, parent) {}

}  // namespace vestrado

#include "moc_EntitySearchDialog.cpp"
