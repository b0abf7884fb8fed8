#include "gui/solution/EntitySearchDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "core/base/FixedText.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

struct SearchSpec {
  const char* name;
  const char* caption;
  std::vector<const char*> titles;
};

SearchSpec SpecOf(EntityKind kind) {
  switch (kind) {
    case EntityKind::Group:
      return {"wwSearchDialogGrup", "Buscar grupo", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}};
    case EntityKind::Room: return {"wwSearchDialogAula", "Buscar aula", {"ABREV", "NOMBRE"}};
    default: return {"wwSearchDialogProf", "Buscar profesor", {"ABREV", "NOMBRE"}};
  }
}

std::vector<std::string> FieldsOf(const Entity& e, EntityKind kind) {
  if (kind == EntityKind::Group) {
    return {std::string(FieldText(e.ABREV)), std::string(FieldText(e.TURNO(), Entity::TurnoSize)),
            std::string(FieldText(e.NIVEL(), Entity::NivelSize)), std::string(FieldText(e.CURSO(), Entity::CursoSize)),
            std::string(FieldText(e.GRUPO(), Entity::GrupoSize))};
  }
  return {std::string(FieldText(e.ABREV)), std::string(FieldText(e.name))};
}

}  // namespace

std::vector<int> ShortNameOrder(const Model& model, EntityKind kind) {
  std::vector<int> order;
  for (int i = 0; i < model.EntityCountOf(kind); ++i) {
    if (model.EntityAt(kind, i) != nullptr) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return FieldText(model.EntityAt(kind, a)->ABREV) < FieldText(model.EntityAt(kind, b)->ABREV);
  });
  return order;
}

TEntitySearchDialog::TEntitySearchDialog(const Model& model, EntityKind kind, int currentPosition, QWidget* parent)
    : QDialog(parent) {
  const SearchSpec desc = SpecOf(kind);
  setObjectName(QString::fromLatin1(desc.name));
  setWindowTitle(QString::fromLatin1(desc.caption));
  auto* layout = new QVBoxLayout(this);
  EdBuscar = new QLineEdit(this);
  EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
  layout->addWidget(EdBuscar);
  const std::vector<int> order = ShortNameOrder(model, kind);
  GridBuscar = new QTableWidget(static_cast<int>(order.size()), static_cast<int>(desc.titles.size()), this);
  GridBuscar->setObjectName(QStringLiteral("GridBuscar"));
  GridBuscar->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridBuscar->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridBuscar->setSelectionMode(QAbstractItemView::SingleSelection);
  GridBuscar->verticalHeader()->hide();
  QStringList titles;
  for (const char* title : desc.titles) titles << QString::fromLatin1(title);
  GridBuscar->setHorizontalHeaderLabels(titles);
  for (int r = 0; r < static_cast<int>(order.size()); ++r) {
    const std::vector<std::string> fields = FieldsOf(*model.EntityAt(kind, order[static_cast<std::size_t>(r)]), kind);
    for (int c = 0; c < static_cast<int>(fields.size()); ++c) {
      GridBuscar->setItem(r, c, new QTableWidgetItem(FromAnsi(fields[static_cast<std::size_t>(c)])));
    }
  }
  layout->addWidget(GridBuscar);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  buttons->addWidget(BOK);
  buttons->addWidget(BCancelar);
  layout->addLayout(buttons);
  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
  connect(EdBuscar, &QLineEdit::textEdited, this, &TEntitySearchDialog::Search);
  connect(GridBuscar, &QTableWidget::cellDoubleClicked, this, [this] { done(1); });
  if (currentPosition >= 0 && currentPosition < GridBuscar->rowCount()) GridBuscar->setCurrentCell(currentPosition, 0);
  resize(420, 360);
}

int TEntitySearchDialog::ChosenPosition() const { return GridBuscar->currentRow(); }

void TEntitySearchDialog::Search(const QString& text) {
  for (int r = 0; r < GridBuscar->rowCount(); ++r) {
    if (GridBuscar->item(r, 0)->text().startsWith(text, Qt::CaseInsensitive)) {
      GridBuscar->setCurrentCell(r, 0);
      return;
    }
  }
}

}  // namespace vestrado
