// The record sides of the data window's pages: the editors, navigator,
// "Ordenar por" buttons and wizard button of teachers, groups and rooms,
// the teacher's pool list, the colour button and samples of subject names
// and connections, the session distribution of a connection, the popup
// menu of the grids, and the floating windows hidden while another window
// takes the screen.
#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/ClassHours.h"
#include "core/model/ConnectionArrangement.h"
#include "core/model/Hours.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/WizardEntities.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/LookupComboDlg.h"
#include "gui/common/SpinEntry.h"
#include "gui/common/Text.h"
#include "gui/dataentry/ColorDialog.h"
#include "gui/dataentry/CrosstabPage.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/ConnectionDistributionGrid.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/GridSorting.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/dataentry/PrefSummaryPage.h"
#include "gui/dataentry/RecordSide.h"

namespace vestrado {
namespace {

// One "Ordenar por" button: its object name, its caption, and the tag handed to the page's sort
// handler when it is pressed.
struct SortButton {
  const char* name;
  const char* caption;
  int tag;
};

// Everything that differs between the teacher, group and room pages: the panel and list grid
// names, the fields of the record editors, the sort buttons, the navigator with its insert and
// delete buttons, and the wizard button.
struct EntitySide {
  DataTab tab;
  const char* panel;
  const char* list;
  std::vector<RecordField> fields;
  std::vector<SortButton> sorts;
  const char* sortLabel;
  const char* navigator;
  const char* insert;
  const char* remove;
  const char* wizard;
  const char* wizardCaption;
};

// The table is built once, on the first call, and searched by tab; any tab other than the three
// falls back to the teachers' entry, so callers pass only members of EntityTabs or check against
// it first, as EntityList and ListRowCommand do.
const EntitySide& SideOf(DataTab tab) {
  static const EntitySide sides[] = {
      {DataTab::Teachers,
       "PanelProf",
       "DBGridProf",
       {{"N", "wwDBEditNumProf", "N\xBA"},
        {"ABREV", "wwDBEditAbrevProf", "Abrev."},
        {"NOMBRE", "wwDBEditNombreProf", "Nombre"},
        {"MAXHDIA", "wwDBEditMaxHDia", "M\xE1x. h/d\xED" "a"},
        {"MINHDIA", "wwDBEditMinHDia", "M\xEDn. h/d\xED" "a"},
        {"DEPART", "wwDBLookupDepartProf", "Depart."}},
       {{"BNumProf", "N\xFAmero", 1}, {"BAbrevProf", "Abrev.", 2}, {"BNombreProf", "Nombre", 3},
        {"BDepartProf", "Depart.", 4}},
       "LOrdenarProf",
       "wwDBNavigator1",
       "wwDBNavigator1Insert",
       "wwDBNavigator1Delete",
       "BAnadirProfes",
       "A\xF1" "adir profesores (desde plantilla)"},
      {DataTab::Groups,
       "PanelGrup",
       "DBGridGrup",
       {{"N", "wwDBEdit1", "N\xBA"},
        {"ABREV", "wwDBEditAbrevGrup", "Abrev."},
        {"TURNO", "wwDBEditTurno", "Turno"},
        {"MAXALUM", "wwDBEditMaxAlumGrup", "M\xE1x. alum."},
        {"NIVEL", "wwDBEditNivel", "Nivel"},
        {"CURSO", "wwDBEditCurso", "Curso"},
        {"GRUPO", "wwDBEditGrupo", "Grupo"}},
       {{"BNumGrup", "N\xFAmero", 1}, {"BAbrevGrup", "Abrev.", 2}, {"BGrupGrup", "Grupo", 3}},
       "LOrdenarGrup",
       "wwDBNavigator2",
       "wwNavButton7",
       "wwNavButton8",
       "BAnadirGrupo",
       "A\xF1" "adir Grupo (desde plantilla)"},
      {DataTab::Rooms,
       "PanelAula",
       "DBGridAula",
       {{"N", "wwDBEditNumAula", "N\xBA"},
        {"ABREV", "wwDBEditAbrevAula", "Abrev."},
        {"NOMBRE", "wwDBEditNombreAula", "Nombre"},
        {"MAXALUM", "wwDBEditMaxAlumAula", "M\xE1x. alum."},
        {"EDIFICIO", "wwDBEditEdificio", "Edificio"}},
       {{"BNumAula", "N\xFAmero", 1}, {"BNomAula", "Nombre", 2}, {"BAbrevAula", "Abrev.", 3},
        {"BEdifAula", "Edificio", 4}},
       "LOrdenarAula",
       "wwDBNavigator3",
       "wwNavButton21",
       "wwNavButton22",
       "BAnadirAulas",
       "A\xF1" "adir aulas (desde plantilla)"},
  };
  for (const EntitySide& side : sides) {
    if (side.tab == tab) return side;
  }
  return sides[0];
}

// The three record pages described by SideOf; the loops that build, find and police those pages
// walk this list.
constexpr DataTab EntityTabs[] = {DataTab::Teachers, DataTab::Groups, DataTab::Rooms};

// The object name is set so that the button can be found by name, as the window's other widgets
// are.
QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* button = new QPushButton(FromAnsi(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  layout->addWidget(button);
  return button;
}

QLabel* AddLabel(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* label = new QLabel(FromAnsi(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  layout->addWidget(label);
  return label;
}

// The two samples of a colour: with the brush style, and solid.
void ShowColours(ColourSample* styled, ColourSample* solid, const std::string& back, int style,
                 const std::string& letter) {
  // Both samples must exist; a colour is never shown on one sample alone.
  if (styled == nullptr || solid == nullptr) return;
  // An empty colour field keeps the sample's current colour; otherwise the text is read with atoi,
  // so text that is not a number gives the colour of value 0.
  const QColor brush = back.empty() ? styled->BrushColour() : ColourOfValue(std::atoi(back.c_str()));
  const QColor text = letter.empty() ? styled->LetterColour() : ColourOfValue(std::atoi(letter.c_str()));
  styled->Set(brush, BrushStyleOf(style), text);
  // The second sample always uses a solid brush, so the colour itself stays visible even when the
  // stored style is a sparse pattern.
  solid->Set(brush, Qt::SolidPattern, text);
}

}  // namespace

// Builds the three record pages first, then the subject and connection sides, then the shared
// popup menu; only after that are the crosstab, summary, lookup and cell hooks wired, because they
// reach widgets made by those steps.
void TMarcoDatos::BuildRecordSides() {
  for (DataTab tab : EntityTabs) {
    const EntitySide& desc = SideOf(tab);
    BuildEntitySide(tab, pageControl_->findChild<QWidget*>(QString::fromLatin1(desc.panel)));
  }
  BuildSubjectSide(pageControl_->findChild<QWidget*>(QStringLiteral("PanelNomAsg")));
  BuildConnectionSide(pageControl_->findChild<QWidget*>(QStringLiteral("PanelConex")));
  BuildPopupMenu();
  // Any edit made in the crosstab marks the data frame as modified.
  crosstab_->Edited = [this] { dataFrameModified_ = true; };
  crosstab_->SetItemEnabled = [this](const char* name, bool enabled) { SetEditItems({name}, enabled); };
  // The names are asked for on each call, so the summary always shows the host's current seven day
  // names, indexes 0 to 6.
  prefSummary_->DayNames = [this] {
    std::array<std::string, 7> names;
    for (int d = 0; d < 7; ++d) names[static_cast<std::size_t>(d)] = host_->DayName(d);
    return names;
  };
  // The lookups' list dialogs run as the window's other dialogs do.
  for (LookupComboDlg* lookup : pageControl_->findChildren<LookupComboDlg*>()) {
    // When the frame has a RunDialog hook, a lookup's list dialog goes through it; without one the
    // dialog runs modally with exec.
    lookup->RunDialog = [this](QDialog& dialog) { return RunDialog ? RunDialog(dialog) : dialog.exec(); };
  }
  // A cell change shows its column in the find dialog's caption and gives
  // its N to a row inserted next.
  for (auto& [name, grid] : grids_) {
    // The pointer is copied into g so that the lambda captures a plain variable rather than the
    // structured binding.
    DataGrid* g = grid;
    connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, g] { GridCellChanged(g); });
  }
}

// The panel must already carry a QVBoxLayout. From top to bottom it receives the list grid
// (stretch 1, so it takes the spare height), the editors' form, for teachers the pool list, the
// "Ordenar por" label and buttons, the navigator and the wizard button.
void TMarcoDatos::BuildEntitySide(DataTab tab, QWidget* side) {
  if (side == nullptr) return;
  const EntitySide& desc = SideOf(tab);
  auto* column = qobject_cast<QVBoxLayout*>(side->layout());
  DataGrid* list = grids_[QString::fromLatin1(desc.list)];
  column->insertWidget(0, list, 1);
  auto* form = new QFormLayout;
  column->addLayout(form);
  const bool teachers = tab == DataTab::Teachers;
  // The teachers' DEPART field is named in the extra list; that is the field later fetched with
  // Lookup, so the other pages get none.
  auto* editors = new RecordEditors(*list, *form, desc.fields,
                                    teachers ? std::vector<std::string>{"DEPART"} : std::vector<std::string>{});
  // Stored by tab before TypeCodeFirst is asked for below; asked earlier, it would find no editors
  // and return an action that does nothing.
  editors_[tab] = editors;
  // A code that another record has is refused as it is entered, wherever
  // it is typed: it would make the two records one.
  list->Model()->RefusesText = [this, tab, list](int row, const std::string& field, const std::string& text) {
    // Only ABREV is checked; an empty string accepts the text, and a non-empty one is the message
    // that refuses it.
    return field == "ABREV" ? DuplicateCode(tab, *list->Model(), row, text) : std::string();
  };
  editors->Left = [this, editors](const std::string& field) {
    // A department typed for a teacher joins the departments' list.
    DataModule* dm = host_->Data();
    if (field != "DEPART" || dm == nullptr) return;
    // Called with the name of the editor's field; surrounding spaces are trimmed, and an empty
    // department adds nothing.
    const std::string department = ToAnsi(editors->Editor("DEPART")->text().trimmed());
    if (!department.empty()) AddDepartment(*dm, department);
  };
  if (teachers) {
    // The department's list is the departments table as it is when opened.
    LookupComboDlg* depart = editors->Lookup("DEPART");
    depart->SetCaption(FromAnsi(host_->Ui().LangText("SDepart", "Departamento")));
    // The rows are rebuilt on each call: the caption as the header, then one row for each
    // department name the data module holds at that moment.
    depart->Rows = [this, depart] {
      CodeList departments{{depart->Caption()}, {}};
      if (DataModule* dm = host_->Data()) {
        for (const std::string& name : DepartmentNames(*dm)) departments.rows.push_back({FromAnsi(name)});
      }
      return departments;
    };
    lbAsigProf_ = new QListWidget(side);
    lbAsigProf_->setObjectName(QStringLiteral("LBAsigProf"));
    // Capped at 110 pixels so the pool list does not take height from the teacher list above it.
    lbAsigProf_->setMaximumHeight(110);
    column->addWidget(lbAsigProf_);
    // Each move in the teacher list refills the pool list for the teacher now current.
    connect(list, &DataGrid::CurrentRowMoved, this, [this] { ShowTeacherDistributions(); });
  }
  AddLabel(side, column, desc.sortLabel, "Ordenar por");
  auto* sorts = new QHBoxLayout;
  column->addLayout(sorts);
  for (const SortButton& sort : desc.sorts) {
    QPushButton* button = AddButton(side, sorts, sort.name, sort.caption);
    // The tag is captured by value and the tab picks the page's handler; for teachers, for
    // example, Número sends 1 and Depart. sends 4.
    connect(button, &QPushButton::clicked, this, [this, tab, tag = sort.tag] {
      if (tab == DataTab::Teachers) BOrdenarProfClick(tag);
      if (tab == DataTab::Groups) BOrdenarGruposClick(tag);
      if (tab == DataTab::Rooms) BOrdenarAulasClick(tag);
    });
  }
  // TypeCodeFirst is handed over so that an insertion puts the caret in the new row's code editor.
  column->addWidget(MakeNavigator(side, *list, QString::fromLatin1(desc.navigator), false,
                                  QString::fromLatin1(desc.insert), QString::fromLatin1(desc.remove),
                                  TypeCodeFirst(tab)));
  // Under a solution the list takes no new rows and loses none: it says why.
  list->InsertDeleteRefused = [this, tab](bool insert) {
    // The refusal only reports the reason; the model and interface are read at the moment of the
    // click.
    RefuseRowChangeUnderSolution(host_->TheModel(), host_->Ui(), tab, insert);
  };
  QPushButton* wizard = AddButton(side, column, desc.wizard, desc.wizardCaption);
  // Each page's wizard button goes to that page's own handler.
  connect(wizard, &QPushButton::clicked, this, [this, tab] {
    if (tab == DataTab::Teachers) BAnadirProfesClick();
    if (tab == DataTab::Groups) BAnadirGrupoClick();
    if (tab == DataTab::Rooms) BAnadirAulasClick();
  });
}

// Lays out the weight box, the two colour samples and the colour button; the layout is treated as
// a QVBoxLayout when the final stretch is added.
void TMarcoDatos::BuildSubjectSide(QWidget* side) {
  if (side == nullptr) return;
  QLayout* column = side->layout();
  DataGrid* names = grids_[QStringLiteral("DBGridNomAsg")];
  // The weight of the current subject, 1 to 5.
  AddLabel(side, column, "LPond", "Ponderaci\xF3n");
  auto* weight = new QSpinBox(side);
  weight->setObjectName(QStringLiteral("wwDBSpinEditPond"));
  weight->setRange(1, 5);
  // A weight typed is written once it is confirmed whole.
  HoldSpinEntry(*weight, host_->Ui());
  column->addWidget(weight);
  // Reads POND of the current row and clamps it to 1..5: "0" or text that is not a number gives 1,
  // "9" gives 5. The signal blocker keeps the valueChanged handler below from writing the clamped
  // value back to the table.
  auto showWeight = [names, weight] {
    DbfTableModel& model = *names->Model();
    const int row = model.CurrentRow();
    if (row < 0 || row >= model.rowCount()) return;
    const QSignalBlocker quiet(weight);
    weight->setValue(std::clamp(std::atoi(model.CellText(row, "POND").c_str()), 1, 5));
  };
  connect(names, &DataGrid::CurrentRowMoved, weight, showWeight);
  connect(names->Model(), &DbfTableModel::TableEdited, weight, showWeight);
  // A table read anew (the window's first display among them) shows its
  // current subject's weight, not the box's lowest value.
  connect(names->Model(), &QAbstractItemModel::modelReset, weight, showWeight);
  // Writes only when the cell's text differs from the new value: a stored "3" with the box at 3
  // causes no write. Nothing is written without a current row or a POND column.
  connect(weight, &QSpinBox::valueChanged, this, [names](int value) {
    DbfTableModel& model = *names->Model();
    const int row = model.CurrentRow();
    const int pond = model.ColumnOf("POND");
    if (row < 0 || row >= model.rowCount() || pond < 0) return;
    if (model.CellText(row, "POND") != std::to_string(value)) model.setData(model.index(row, pond), value);
  });
  AddLabel(side, column, "LMuestra", "Muestra");
  // Slots 0 and 1 belong to subjects; BuildConnectionSide fills 2 and 3, and the Refresh methods
  // pair them the same way.
  samples_[0] = new ColourSample(side, "LabelMuestra");
  samples_[0]->setObjectName(QStringLiteral("ShapeMuestra"));
  samples_[1] = new ColourSample(side, "LabelMuestraSolido");
  samples_[1]->setObjectName(QStringLiteral("ShapeMuestraSolido"));
  for (int i = 0; i < 2; ++i) {
    samples_[static_cast<std::size_t>(i)]->setMinimumSize(70, 35);
    column->addWidget(samples_[static_cast<std::size_t>(i)]);
  }
  connect(AddButton(side, column, "BColorAsig", "Color"), &QPushButton::clicked, this, [this] { BColorAsigClick(); });
  // Pushes the subject widgets to the top of the panel.
  static_cast<QVBoxLayout*>(column)->addStretch(1);
  // The samples follow both a move to another subject and an edit of the current one.
  connect(names, &DataGrid::CurrentRowMoved, this, [this] { RefreshSubjectSamples(); });
  connect(names->Model(), &DbfTableModel::TableEdited, this, [this] { RefreshSubjectSamples(); });
}

// Shows the connection number read-only, its navigator, colour samples and button, and the session
// distribution with its two buttons.
void TMarcoDatos::BuildConnectionSide(QWidget* side) {
  if (side == nullptr) return;
  auto* column = qobject_cast<QVBoxLayout*>(side->layout());
  // The connection's number, shown, not edited.
  dbTextConex_ = new QLineEdit(side);
  dbTextConex_->setObjectName(QStringLiteral("DBTextConex"));
  dbTextConex_->setReadOnly(true);
  column->addWidget(dbTextConex_);
  DataGrid* list = grids_[QStringLiteral("DBGridConexList")];
  column->addWidget(MakeNavigator(side, *list, QStringLiteral("wwDBNavigatorConex"), true));
  samples_[2] = new ColourSample(side, "LMuestraConex");
  samples_[2]->setObjectName(QStringLiteral("ShapeMuestraConex"));
  samples_[3] = new ColourSample(side, "LMuestraSolidoConex");
  samples_[3]->setObjectName(QStringLiteral("ShapeMuestraSolidoConex"));
  for (std::size_t i = 2; i < 4; ++i) {
    samples_[i]->setMinimumSize(70, 35);
    column->addWidget(samples_[i]);
  }
  connect(AddButton(side, column, "BColorConex", "Color"), &QPushButton::clicked, this,
          [this] { BColorConexClick(); });
  // The distribution grid sits in its own container so that ShowDistribution can hide it as a
  // whole; zero margins keep the grid flush with it.
  draw3D8_ = new QWidget(side);
  draw3D8_->setObjectName(QStringLiteral("Draw3D8"));
  auto* panel = new QVBoxLayout(draw3D8_);
  panel->setContentsMargins(0, 0, 0, 0);
  dgConex_ = new ConnectionDistributionGrid(draw3D8_);
  panel->addWidget(dgConex_);
  column->addWidget(draw3D8_);
  connect(AddButton(side, column, "BActDistribSes", "Actualizar/Primera"), &QPushButton::clicked, this,
          [this] { BActDistribSesClick(); });
  QPushButton* other = AddButton(side, column, "BOtra", "Otra combinaci\xF3n");
  // Kept so that ShowDistribution can show this button only for a flexible connection.
  bOtra_ = other;
  connect(other, &QPushButton::clicked, this, [this] { BOtraClick(); });
}

// One menu serves seven grids. Each action carries its name as object name, which is how
// ShowPreferenceEditor finds MPreferencias to set its check mark.
void TMarcoDatos::BuildPopupMenu() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  const std::pair<const char*, const char*> items[] = {
      {"MCortar", "Cor&tar"},
      {"MCopiar", "&Copiar"},
      {"MPegar", "&Pegar"},
      {"MBorrar", "&Borrar"},
      {"MInsertar", "&Inserta l\xEDnea"},
      {"MSuprimirLinea", "&Suprimir l\xEDnea"},
      {"MRecuperarLinea", "&Recuperar l\xEDnea"},
      {"MFiltro", "&Filtro"},
      {"MBuscar", "B&uscar"},
      {"MPreferencias", "&Preferencias"},
  };
  // Every name in the items must also be a key here: commands.at throws for a missing one.
  const std::map<std::string, void (TMarcoDatos::*)()> commands = {
      {"MCortar", &TMarcoDatos::CutSelectedRows},   {"MCopiar", &TMarcoDatos::CopySelectedRows},
      {"MPegar", &TMarcoDatos::PasteRows},          {"MBorrar", &TMarcoDatos::DeleteSelectedRows},
      {"MInsertar", &TMarcoDatos::InsertRow},       {"MSuprimirLinea", &TMarcoDatos::SuppressRow},
      {"MRecuperarLinea", &TMarcoDatos::RecoverRow}, {"MFiltro", &TMarcoDatos::EditAssignmentFilter},
      {"MBuscar", &TMarcoDatos::MBuscarClick},      {"MPreferencias", &TMarcoDatos::MPreferenciasClick},
  };
  for (const auto& [name, caption] : items) {
    QAction* action = popupMenu1_->addAction(FromAnsi(caption));
    action->setObjectName(QString::fromLatin1(name));
    // Only MPreferencias is checkable; its check mark mirrors whether the preference editor is
    // wanted.
    action->setCheckable(std::string_view(name) == "MPreferencias");
    connect(action, &QAction::triggered, this, [this, command = commands.at(name)] { (this->*command)(); });
  }
  for (const char* name : {"DBGridNomAsg", "DBGridAsigProf", "DBGridAsigGrup", "DBGridAsigAula", "DBGridAsig",
                           "DBGridAsigDeProf", "DBGridConex"}) {
    DataGrid* grid = grids_[QString::fromLatin1(name)];
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { popupMenu1_->popup(grid->viewport()->mapToGlobal(at)); });
  }
}

// The editor is looked up when the action is made, not when it runs; if the tab has no editors
// yet, the action does nothing.
std::function<void()> TMarcoDatos::TypeCodeFirst(DataTab tab) const {
  // Insert moves to the code's editor, so that the code is typed first; the
  // code the new row is given is selected, so that typing replaces it.
  RecordEditors* editors = Editors(tab);
  QLineEdit* abrev = editors != nullptr ? editors->Editor("ABREV") : nullptr;
  return [abrev] {
    if (abrev == nullptr) return;
    abrev->setFocus();
    abrev->selectAll();
  };
}

// Returns a grid other than currentGrid_ that holds the focus itself or contains the focused
// widget; null when the focus is in the current grid, outside every grid, or nowhere.
DataGrid* TMarcoDatos::OtherFocusedGrid() const {
  const QWidget* focus = QApplication::focusWidget();
  for (const auto& [name, grid] : grids_) {
    if (grid != currentGrid_ && focus != nullptr && (focus == grid || grid->isAncestorOf(focus))) return grid;
  }
  return nullptr;
}

// Null for any tab but the three record pages.
DataGrid* TMarcoDatos::EntityList(DataTab tab) const {
  for (DataTab entity : EntityTabs) {
    if (entity == tab) return grids_.at(QString::fromLatin1(SideOf(tab).list));
  }
  return nullptr;
}

// Acts only when the grid is one of the three record lists; any other grid is left untouched.
void TMarcoDatos::ListRowCommand(DataGrid& grid, bool insert) {
  for (DataTab tab : EntityTabs) {
    if (grid.objectName() != QString::fromLatin1(SideOf(tab).list)) continue;
    if (insert) {
      InsertListRow(grid, TypeCodeFirst(tab));
    } else {
      DeleteListRow(grid);
    }
  }
}

RecordEditors* TMarcoDatos::Editors(DataTab tab) const {
  const auto it = editors_.find(tab);
  return it == editors_.end() ? nullptr : it->second;
}

// With no solution the tooltip is set empty, which clears the reason shown earlier.
void TMarcoDatos::ApplyRecordSolutionRules(bool solution) {
  // The navigators' insert and delete, the sort buttons and the wizards
  // stay where they are: pressed under a solution they say why they refuse.
  // Only the code cannot be typed, and its editor says why.
  UserInterface& ui = host_->Ui();
  const QString why = solution ? FromAnsi(ui.LangText("SNoReordenar",
                                                      "No se puede reordenar mientras haya una soluci\xF3n abierta."))
                               : QString();
  for (DataTab tab : EntityTabs) {
    if (RecordEditors* editors = Editors(tab)) {
      editors->Editor("ABREV")->setEnabled(!solution);
      editors->Editor("ABREV")->setToolTip(why);
    }
  }
}

// Trailing spaces are dropped and leading ones kept, so "MAT  " is compared as "MAT". The edited
// row itself is skipped, so retyping a row's own code passes. An empty code is never refused. Any
// tab other than teachers or groups gets the rooms' message.
std::string TMarcoDatos::DuplicateCode(DataTab tab, const DbfTableModel& list, int row,
                                       const std::string& text) const {
  const std::size_t end = text.find_last_not_of(' ');
  const std::string code = end == std::string::npos ? std::string() : text.substr(0, end + 1);
  if (code.empty()) return {};
  bool taken = false;
  for (int r = 0; r < list.rowCount() && !taken; ++r) taken = r != row && list.CellText(r, "ABREV") == code;
  if (!taken) return {};
  const UserInterface& ui = host_->Ui();
  return tab == DataTab::Teachers ? ui.LangText("SProfExist", "Este profesor ya existe.")
         : tab == DataTab::Groups ? ui.LangText("SGrupExist", "Este grupo ya existe.")
                                  : ui.LangText("SAulaExist", "Esta aula ya existe.");
}

// The find list's caption is updated even when that grid is not current; past that point only the
// current grid counts. A cell move in the assignments grid reloads the preference editor, because
// the column decides whose record it shows. A row whose N is "12" sets NextNumber to 12; an empty
// N leaves it unchanged.
void TMarcoDatos::GridCellChanged(DataGrid* grid) {
  if (grid == findList_) UpdateSearchCaption();
  if (grid != currentGrid_) return;
  if (grid == grids_[QStringLiteral("DBGridAsig")]) RefreshPreferenceEditor();
  UpdateSearchCaption();
  DataModule* dm = host_->Data();
  DbfTableModel& model = *grid->Model();
  const int row = grid->currentIndex().row();
  if (dm == nullptr || row < 0 || row >= model.rowCount()) return;
  const std::string n = model.CellText(row, "N");
  if (!n.empty()) dm->NextNumber = std::atoi(n.c_str());
}

// Each pool has ten teacher slots; every slot holding the current teacher's code adds one line.
// Hours are the subject's pool hours × 0.5 × the slot's group count: 6 hours with 2 groups gives
// 6.0, shown as "6,0". An empty code lists nothing.
void TMarcoDatos::ShowTeacherDistributions() {
  if (lbAsigProf_ == nullptr) return;
  lbAsigProf_->clear();
  DbfTableModel& teachers = *grids_[QStringLiteral("DBGridProf")]->Model();
  const int row = teachers.CurrentRow();
  if (row < 0 || row >= teachers.rowCount()) return;
  const std::string code = teachers.CellText(row, "ABREV");
  const Model& model = host_->TheModel();
  char line[120];
  // Bounded by both PoolCount and the vector's size, so a count larger than the vector never reads
  // past its end.
  for (int p = 0; p < model.PoolCount && static_cast<std::size_t>(p) < model.TeacherPools.size(); ++p) {
    const TeacherPool& pool = model.TeacherPools[static_cast<std::size_t>(p)];
    for (int k = 0; k < 10; ++k) {
      if (FieldText(pool.PR[k]) != code || code.empty()) continue;
      const double hours =
          PoolSubjectHours(model, FieldText(pool.ASIG), FieldText(pool.NIVEL), FieldText(pool.CURSO)) * 0.5 *
          pool.NGR[k];
      // The hours with the decimal comma; the codes beside them as typed.
      char figure[24];
      std::snprintf(figure, sizeof figure, "%2.1f", hours);
      std::snprintf(line, sizeof line, "%d grups de %s niv %s cur %s (%s h)", pool.NGR[k],
                    std::string(FieldText(pool.ASIG)).c_str(), std::string(FieldText(pool.NIVEL)).c_str(),
                    std::string(FieldText(pool.CURSO)).c_str(), WithDecimalComma(figure).c_str());
      lbAsigProf_->addItem(FromAnsi(line));
    }
  }
}

// Reads the colour fields of the subject table's current record; nothing changes when there is no
// data or the table is closed or empty.
void TMarcoDatos::RefreshSubjectSamples() {
  DataModule* dm = host_->Data();
  if (dm == nullptr || !dm->TablaNomAsg.Active() || dm->TablaNomAsg.IsEmpty()) return;
  dbf::Table& names = dm->TablaNomAsg;
  ShowColours(samples_[0], samples_[1], names.FieldByName("COLORFONDO").AsString(),
              names.FieldByName("ESTILOFOND").AsInteger(), names.FieldByName("COLORFUENT").AsString());
}

void TMarcoDatos::RefreshConnectionSamples() {
  DataModule* dm = host_->Data();
  if (dm == nullptr || !dm->TablaConex.Active() || dm->TablaConex.IsEmpty()) return;
  dbf::Table& conex = dm->TablaConex;
  ShowColours(samples_[2], samples_[3], conex.FieldByName("COLORFONDO").AsString(),
              conex.FieldByName("ESTILOFOND").AsInteger(), conex.FieldByName("COLORFUENT").AsString());
}

// The connection's number is its ABREV read with atoi. No data, a closed or empty table, or an
// empty code gives -1; text that is not a number gives 0.
int TMarcoDatos::ConnectionNumber() const {
  DataModule* dm = host_->Data();
  if (dm == nullptr || !dm->TablaConex.Active() || dm->TablaConex.IsEmpty()) return -1;
  const std::string abrev = dm->TablaConex.FieldByName("ABREV").AsString();
  return abrev.empty() ? -1 : std::atoi(abrev.c_str());
}

// The distribution grid of the current connection; hidden when it has no
// lines, "Otra combinación" only for a flexible one.
void TMarcoDatos::ShowDistribution() {
  if (dgConex_ == nullptr) return;
  const int n = ConnectionNumber();
  const Model& model = host_->TheModel();
  dbTextConex_->setText(n < 0 ? QString() : QString::number(n));
  const Connection* c = n >= 1 ? model.ConnectionAt(n) : nullptr;
  dgConex_->SetView(BuildConnectionDistribution(model, n));
  const bool visible = c != nullptr && c->HasGrid() && (c->rows > 0 || dgConex_->View().columns > 1);
  draw3D8_->setVisible(visible);
  bOtra_->setVisible(visible && c != nullptr && c->flexible != 0);
}

// Every arrangement counter is zeroed and the error table cleared before the commit, so the commit
// starts from both empty. The distribution is redrawn only when a connection is current.
void TMarcoDatos::BActDistribSesClick() {
  Model& model = host_->TheModel();
  model.FlexArrangementCounters.fill(0);
  host_->ClearErrorTable();
  // The commit rebuilds the keys and every connection's grid from the data.
  host_->CommitTab(DataTab::Assignments);
  if (ConnectionNumber() < 0) return;
  ConnectionChanged();
}

// Nothing happens without a current connection numbered 1 or more; otherwise its next arrangement
// is taken and drawn.
void TMarcoDatos::BOtraClick() {
  const int n = ConnectionNumber();
  if (n < 1) return;
  NextConnectionArrangement(host_->TheModel(), host_->Ui(), n);
  ShowDistribution();
}

// findHidden_ records that the find window was hidden here. The preference editor keeps no such
// flag, and preferenceEditorWanted_ is left as it was.
void TMarcoDatos::HideFloatingWindows() {
  if (formPref_ != nullptr && formPref_->isVisible()) formPref_->hide();
  if (formBuscar_ != nullptr && formBuscar_->isVisible()) {
    formBuscar_->hide();
    findHidden_ = true;
  }
}

}  // namespace vestrado
