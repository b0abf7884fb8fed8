/*
 * Bulk-entry dialogs that add teachers or rooms to a staging table, either as numbered blocks or
 * row by row in a grid. A derived constructor starts the staging table with StartEntityWizard and
 * then calls the shared Build. Build lays out the form and asks the derived class for its extra
 * block inputs, and later its block fields, through two virtual hooks. "Añadir este bloque" turns
 * the inputs into an EntityBlock for AddEntityBlock. "&OK" merges the staging rows through
 * MergeEntityWizard before closing with 1, and "&Cancelar" closes with 2 without merging. The
 * teachers' form also hooks every staging post to record departments and unhooks it in its
 * destructor.
 */
#include "gui/dataentry/AnadirEntidades.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "gui/common/EditEntry.h"
#include "gui/common/NamedWidgets.h"
#include "gui/common/SpinEntry.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/AnadirTableModel.h"

namespace vestrado {

TFormAnadirEntidades::TFormAnadirEntidades(DataModule& dm, Model& model, UserInterface& ui, EntityWizardKind kind,
                                           QWidget* owner)
    : QDialog(owner), dm_(dm), model_(model), ui_(ui), kind_(kind) {
  setModal(true);
}

TFormAnadirEntidades::~TFormAnadirEntidades() = default;

// Must run from a derived constructor after StartEntityWizard. It calls AddBlockInputs, which only
// dispatches to the derived class once the base part is built, and it wraps the staging table of
// kind_ in the grid's model.
void TFormAnadirEntidades::Build() {
  const bool teachers = kind_ == EntityWizardKind::Teachers;
  auto* top = new QHBoxLayout;
  auto* block = new QGridLayout;
  edNum_ = new QSpinBox(this);
  edNum_->setObjectName(QStringLiteral("EdNumProf"));
  // A block adds between 1 and 99 entities; 5 is the starting count.
  edNum_->setRange(1, 99);
  edNum_->setValue(5);
  // One character is typed; the arrows reach the rest of the range.
  HoldSpinEntry(*edNum_, ui_, 1);
  block->addWidget(teachers ? NamedLabel("LNumProf", QStringLiteral("Número de profesores:"), this)
                            : NamedLabel("LNumAulas", QStringLiteral("Número de aulas:"), this),
                   0, 0);
  block->addWidget(edNum_, 0, 1);
  // The derived inputs start at row 1, under the count.
  AddBlockInputs(*block, 1);
  // The prefix rows follow whatever the derived class added. Teachers add one row, so rowCount is
  // 2 and the code, name and button rows are 2, 3 and 4. Rooms add two rows, so theirs land on 3,
  // 4 and 5.
  const int row = block->rowCount();
  edAbrev_ = new QLineEdit(this);
  edAbrev_->setObjectName(QStringLiteral("EdAbrevEmpieza"));
  edNombre_ = new QLineEdit(this);
  edNombre_->setObjectName(QStringLiteral("EdNombreEmpieza"));
  // Two characters begin the codes and fifteen the names (a department
  // chosen may make it longer); a key or a paste past them is refused with
  // a word, and Escape gives back what the box showed when the user came
  // into it.
  HoldEditEntry(*edAbrev_, ui_, {}, [] { return 2; }, {});
  HoldEditEntry(*edNombre_, ui_, {}, [] { return 15; }, {});
  block->addWidget(NamedLabel("LAbrevProf", QStringLiteral("Abreviatura empieza con:"), this), row, 0);
  block->addWidget(edAbrev_, row, 1);
  block->addWidget(NamedLabel("LNombreProf", QStringLiteral("Nombre empieza con:"), this), row + 1, 0);
  block->addWidget(edNombre_, row + 1, 1);
  auto* bloque = new QPushButton(QStringLiteral("Añadir este bloque"), this);
  bloque->setObjectName(QStringLiteral("BAnadirBloque"));
  block->addWidget(bloque, row + 2, 1);
  top->addLayout(block);

  auto* right = new QVBoxLayout;
  auto* explica = NamedLabel("LExplica",
                        teachers ? QStringLiteral("Se pueden añadir bloques de profesores utilizando el esquema de la "
                                                  "izquierda o escribir los profesores uno a uno.")
                                 : QStringLiteral("Se pueden añadir bloques de aulas utilizando el esquema de la "
                                                  "izquierda o escribir las aulas una a una."),
                        this);
  explica->setWordWrap(true);
  right->addWidget(explica);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("BOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancel->setObjectName(QStringLiteral("BCancelar"));
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  right->addStretch();
  right->addLayout(buttons);
  top->addLayout(right, 1);

  // The columns are fixed per kind; each entry pairs a staging field with its heading and a number
  // passed to AnadirTableModel.
  std::vector<GridColumn> columns;
  if (teachers) {
    columns = {{"ABREV", QStringLiteral("Abrev."), 6},
               {"NOMBRE", QStringLiteral("Nombre"), 40},
               {"DEPART", QStringLiteral("Departamento"), 40},
               {"MAXHDIA", QStringLiteral("Max~Horas Día"), 8},
               {"MINHDIA", QStringLiteral("Min~Horas Día"), 8}};
  } else {
    columns = {{"ABREV", QStringLiteral("Abrev."), 6},
               {"NOMBRE", QStringLiteral("Nombre"), 40},
               {"MAXALUM", QStringLiteral("Max~Alumnos"), 10},
               {"EDIFICIO", QStringLiteral("Edif"), 3}};
  }
  // The grid edits WizardStagingTable itself, so that table must already be set up by
  // StartEntityWizard.
  gridModel_ = new AnadirTableModel(WizardStagingTable(dm_, kind_), columns, this);
  grid_ = new AnadirGrid(teachers ? QStringLiteral("DBGridProfes") : QStringLiteral("DBGridAulas"), gridModel_, this);
  grid_->Delegate()->SetUserInterface(&ui_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  // The navigator's insert and delete go through InsertRow and DeleteRow rather than straight to
  // the table.
  layout->addWidget(MakeNavigator(QStringLiteral("wwDBNavigator1"), grid_, [this] { InsertRow(); },
                                  [this] { DeleteRow(); }, this));
  layout->addWidget(grid_, 1);
  resize(760, 520);

  connect(bloque, &QPushButton::clicked, this, &TFormAnadirEntidades::BAnadirBloqueClick);
  // The dialog closes with 1 even when rows were left out, since BOKClick has already named their
  // count.
  connect(ok, &QPushButton::clicked, this, [this] {
    BOKClick();
    done(1);
  });
  // Cancel closes with 2 and merges nothing here.
  connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
}

// Reads the shared count and prefixes and lets FillBlock add the kind's own fields. The block is
// then appended through AddEntityBlock, and the grid reloads so the new rows show. For example,
// count 3 with "Pr" and "Profesor" hands over a block of 3 carrying those prefixes.
void TFormAnadirEntidades::BAnadirBloqueClick() {
  EntityBlock block;
  block.count = edNum_->value();
  block.abrevPrefix = ToAnsi(edAbrev_->text());
  block.namePrefix = ToAnsi(edNombre_->text());
  FillBlock(block);
  AddEntityBlock(dm_, model_, kind_, block);
  grid_->Reload();
}

// SyncCursor runs first so the staging cursor matches the grid before the merge. MergeEntityWizard
// reports in leftOut how many rows did not fit. Zero shows nothing; any other count is named in
// one message, so 3 gives the table-full text followed by " 3".
void TFormAnadirEntidades::BOKClick() {
  grid_->SyncCursor();
  int leftOut = 0;
  MergeEntityWizard(dm_, model_, kind_, &leftOut);
  if (leftOut > 0) {
    ui_.Message(ui_.LangText("STablaLlena", "La tabla est\xE1 llena. No se han a\xF1" "adido:") + " " +
                    std::to_string(leftOut),
                Caption::Attention, Buttons::Ok);
  }
}

void TFormAnadirEntidades::InsertRow() {
  dbf::Table& staging = WizardStagingTable(dm_, kind_);
  // An empty row is appended and posted at once so the grid can show it. Cancel runs if the table
  // is inactive or either step fails, and the grid reloads in every case.
  if (!staging.Active() || !staging.Append() || !staging.Post()) staging.Cancel();
  grid_->Reload();
}

void TFormAnadirEntidades::DeleteRow() {
  // The cursor follows the grid first, so Delete removes the selected row; an inactive or empty
  // table deletes nothing.
  grid_->SyncCursor();
  dbf::Table& staging = WizardStagingTable(dm_, kind_);
  if (staging.Active() && !staging.IsEmpty()) staging.Delete();
  grid_->Reload();
}

TFormAnadirProfes::TFormAnadirProfes(DataModule& dm, Model& model, UserInterface& ui, QWidget* owner)
    : TFormAnadirEntidades(dm, model, ui, EntityWizardKind::Teachers, owner) {
  setObjectName(QStringLiteral("FormAnadirProfes"));
  setProperty("helpContext", 4005);
  setWindowTitle(QStringLiteral("Añadir profesores"));
  // StartEntityWizard comes before Build, which binds the grid to the staging table.
  StartEntityWizard(dm_, model_, kind_);
  Build();
  // The prefixes are set after Build, which created their boxes; "Profesor" fits within the name
  // box's 15.
  edNombre_->setText(FromAnsi(ui_.LangText("SProfe", "Profesor")));
  edAbrev_->setText(QStringLiteral("Pr"));
  // Column 2 is DEPART. Its choices are read from the departments on each request, and the true
  // flag, as on the group wizard's teacher column, lets a name be typed as well.
  grid_->Delegate()->SetChoices(2, [this] { return Departments(); }, true);
  // Every post of a staging row adds the department of the block's box.
  WizardStagingTable(dm_, kind_).AfterPost = [this](dbf::Table&) { AddDepartment(dm_, ToAnsi(depart_->currentText())); };
  // Filled after the hook and the preset prefixes; the signal blocker inside FillDepartments keeps
  // "Pr" and "Profesor" from being overwritten.
  FillDepartments();
  grid_->Reload();
}

// The hook captures this while the staging table lives on in the data module, so it is cleared
// before the dialog goes.
TFormAnadirProfes::~TFormAnadirProfes() { WizardStagingTable(dm_, kind_).AfterPost = nullptr; }

// Adds one row, the editable department box, at the row Build passes (1).
void TFormAnadirProfes::AddBlockInputs(QGridLayout& grid, int row) {
  depart_ = new QComboBox(this);
  depart_->setObjectName(QStringLiteral("wwDBLookupDepartProf"));
  depart_->setEditable(true);
  depart_->setMinimumWidth(200);
  // The department goes into each teacher of the block and into the
  // departments' table: no more than their field holds.
  HoldEditEntry(*depart_->lineEdit(), ui_, {}, [this] { return WizardStagingTable(dm_, kind_).TextWidth("DEPART"); },
                {});
  grid.addWidget(NamedLabel("LDeparProf", QStringLiteral("Departamento:"), this), row, 0);
  grid.addWidget(depart_, row, 1);
  // Each change of the box's text rewrites both prefixes through wwDBLookupDepartProfChange.
  connect(depart_, &QComboBox::currentTextChanged, this, &TFormAnadirProfes::wwDBLookupDepartProfChange);
}

void TFormAnadirProfes::FillBlock(EntityBlock& block) const { block.department = ToAnsi(depart_->currentText()); }

QStringList TFormAnadirProfes::Departments() const {
  QStringList out;
  for (const std::string& name : DepartmentNames(dm_)) out << FromAnsi(name);
  return out;
}

void TFormAnadirProfes::FillDepartments() {
  // Signals are held so that clearing and refilling the list do not run wwDBLookupDepartProfChange
  // and replace the prefixes. The text that was in the box is put back after the refill.
  const QSignalBlocker hold(depart_);
  const QString text = depart_->currentText();
  depart_->clear();
  depart_->addItems(Departments());
  depart_->setEditText(text);
}

void TFormAnadirProfes::wwDBLookupDepartProfChange(const QString& text) {
  // Set from the department chosen: the name's prefix may be longer than
  // what the box takes as typed.
  ShowText(*edAbrev_, text.left(2));
  // Choosing "Lengua" gives the code prefix "Le" and the name prefix of the teacher word, a space
  // and "Lengua".
  ShowText(*edNombre_, FromAnsi(ui_.LangText("SProfe", "Profesor")) + QLatin1Char(' ') + text);
}

TFormAnadirAulas::TFormAnadirAulas(DataModule& dm, Model& model, UserInterface& ui, QWidget* owner)
    : TFormAnadirEntidades(dm, model, ui, EntityWizardKind::Rooms, owner) {
  setObjectName(QStringLiteral("FormAnadirAulas"));
  setProperty("helpContext", 4001);
  setWindowTitle(QStringLiteral("Añadir aulas"));
  StartEntityWizard(dm_, model_, kind_);
  Build();
  edNombre_->setText(FromAnsi(ui_.LangText("SAula", "Aula")));
  edAbrev_->setText(QStringLiteral("Au"));
  // Titles are translated after Build, which made gridModel_.
  TranslateTitles();
  grid_->Reload();
}

void TFormAnadirAulas::AddBlockInputs(QGridLayout& grid, int row) {
  edEdificio_ = new QLineEdit(this);
  edEdificio_->setObjectName(QStringLiteral("EdEdificio"));
  // No more than the rooms' field holds, refused with a word past it.
  HoldEditEntry(*edEdificio_, ui_, {}, [this] { return WizardStagingTable(dm_, kind_).TextWidth("EDIFICIO"); }, {});
  edMaxAlum_ = new QSpinBox(this);
  edMaxAlum_->setObjectName(QStringLiteral("EdMaxAlumAula"));
  // Room sizes run from 0 to 500, preset to 40.
  edMaxAlum_->setRange(0, 500);
  edMaxAlum_->setValue(40);
  HoldSpinEntry(*edMaxAlum_, ui_, 2);
  grid.addWidget(NamedLabel("LEdificio", QStringLiteral("Edificio:"), this), row, 0);
  grid.addWidget(edEdificio_, row, 1);
  grid.addWidget(NamedLabel("LMaxAlumAula", QStringLiteral("Máximo de alumnos por aula: "), this), row + 1, 0);
  grid.addWidget(edMaxAlum_, row + 1, 1);
}

void TFormAnadirAulas::FillBlock(EntityBlock& block) const {
  block.building = ToAnsi(edEdificio_->text());
  block.maxPupils = edMaxAlum_->value();
}

// Sets the four room headings to their translated texts, keyed by field name.
void TFormAnadirAulas::TranslateTitles() {
  gridModel_->SetTitle("ABREV", FromAnsi(ui_.LangText("SAbrev", "Abrev")));
  gridModel_->SetTitle("NOMBRE", FromAnsi(ui_.LangText("SNombre", "Nombre")));
  gridModel_->SetTitle("MAXALUM", FromAnsi(ui_.LangText("SNalum", "N\xBA~" "Alum")));
  gridModel_->SetTitle("EDIFICIO", FromAnsi(ui_.LangText("SEdif", "Edif")));
}

}  // namespace vestrado

#include "moc_AnadirEntidades.cpp"
