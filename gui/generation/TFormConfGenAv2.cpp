/*
 * Edits the weight profiles of the advanced search, one table row at a time. A line of tool
 * buttons moves through the rows, adds a zero row or deletes one; ShowRow then loads the row into
 * a description field and five spin boxes. Edits made by the user go straight into the current row
 * through BeginEdit. The showing_ flag stops ShowRow's own writes from being stored as edits.
 * Every close path goes through done, which posts any edit still pending.
 */
#include "gui/generation/TFormConfGenAv2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "gui/common/Text.h"
#include "gui/generation/WeightsTable.h"

namespace vestrado {
namespace {

struct WeightControl {
  const char* label;
  const char* labelText;
  const char* spin;
  const char* field;
};

// Each entry gives a label's name and caption, a spin box's name and the table field the spin box
// writes. The constructor and ShowRow index spins_ in this order.
constexpr WeightControl kWeights[] = {
    {"LHuecos", "Huecos:", "wwDBSpinEdit1", "HUECOS"},
    {"LProhib", "Prohibiciones:", "wwDBSpinEdit2", "PROHIB"},
    {"LPrefer", "Preferencias:", "wwDBSpinEdit3", "PREFER"},
    {"LAlter", "Alternancia", "wwDBSpinEdit4", "ALTER"},
    {"LPonder", "Ponderaci\xC3\xB3n", "wwDBSpinEdit5", "PONDER"},
};

}  // namespace

TFormConfGenAv2::TFormConfGenAv2(dbf::Table& table, QWidget* parent, UserInterface* ui)
    : QDialog(parent), table_(table), ui_(ui) {
  setObjectName(QStringLiteral("FormConfGenAv2"));
  setWindowTitle(QString::fromUtf8("Configurar generación avanzada"));
  setProperty("helpContext", 1110);
  auto* main = new QVBoxLayout(this);

  auto* nav = new QHBoxLayout;
  // The button order must follow enum Nav, because each button's index is cast to Nav.
  const char* navNames[] = {"NavFirst", "NavPrior", "NavNext", "NavLast", "NavInsert", "NavDelete"};
  const char* navTexts[] = {"|<", "<", ">", ">|", "+", "-"};
  for (int i = 0; i < 6; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(navNames[i]));
    b->setText(QString::fromLatin1(navTexts[i]));
    navigator_[static_cast<std::size_t>(i)] = b;
    nav->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, i] { Navigate(static_cast<Nav>(i)); });
  }
  nav->addStretch();
  main->addLayout(nav);

  auto* lDescripcion = new QLabel(QString::fromUtf8("Descripción:"), this);
  lDescripcion->setObjectName(QStringLiteral("LDescripcion"));
  main->addWidget(lDescripcion);
  description_ = new QLineEdit(this);
  description_->setObjectName(QStringLiteral("wwDBEdit1"));
  // Limits the text to WeightsDescriptionLength characters.
  description_->setMaxLength(WeightsDescriptionLength);
  main->addWidget(description_);
  // textEdited fires only on user typing, not on ShowRow's setText.
  connect(description_, &QLineEdit::textEdited, this, &TFormConfGenAv2::WriteDescription);

  auto* lPeso = new QLabel(QString::fromUtf8("Peso específico de las horas que incumplen las condiciones "
                                             "Se usa para elegir la mejor de las combinaciones encontradas"),
                           this);
  lPeso->setObjectName(QStringLiteral("LPeso"));
  lPeso->setWordWrap(true);
  main->addWidget(lPeso);

  auto* grid = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    const WeightControl& w = kWeights[i];
    auto* label = new QLabel(QString::fromUtf8(w.labelText), this);
    label->setObjectName(QString::fromLatin1(w.label));
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(w.spin));
    spin->setRange(MinWeight, MaxWeight);
    spin->setSingleStep(1);
    spins_[static_cast<std::size_t>(i)] = spin;
    grid->addWidget(label, i, 0);
    grid->addWidget(spin, i, 1);
    const char* field = w.field;
    // valueChanged also fires on ShowRow's setValue; WriteField ignores those calls through
    // showing_.
    connect(spin, &QSpinBox::valueChanged, this, [this, field](int value) { WriteField(field, value); });
  }
  main->addLayout(grid);

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("BOK"));
  connect(ok, &QPushButton::clicked, this, &TFormConfGenAv2::BOKClick);
  main->addWidget(ok, 0, Qt::AlignRight);

  ShowRow();
}

void TFormConfGenAv2::ShowRow() {
  showing_ = true;
  // With no row the controls show empty or 0 and are disabled. A field the table lacks also shows
  // empty or 0.
  const bool hasRow = table_.Active() && !table_.IsEmpty();
  const dbf::Field descrip = table_.FindField("DESCRIP");
  description_->setText(hasRow && descrip.IsValid() ? FromAnsi(descrip.AsString()) : QString());
  description_->setEnabled(hasRow);
  for (int i = 0; i < 5; ++i) {
    const dbf::Field f = table_.FindField(kWeights[i].field);
    QSpinBox* spin = spins_[static_cast<std::size_t>(i)];
    spin->setValue(hasRow && f.IsValid() ? f.AsInteger() : 0);
    spin->setEnabled(hasRow);
  }
  navigator_[DeleteRow]->setEnabled(hasRow);
  showing_ = false;
}

bool TFormConfGenAv2::BeginEdit() {
  // A row already in edit or insert state needs nothing more. An empty table has no row to edit,
  // so the write is dropped.
  if (table_.State() == dbf::TableState::Edit || table_.State() == dbf::TableState::Insert) return true;
  if (table_.IsEmpty()) return false;
  return table_.Edit();
}

void TFormConfGenAv2::WriteField(const char* field, int value) {
  if (showing_ || !BeginEdit()) return;
  table_.FieldByName(field).SetAsInteger(value);
}

void TFormConfGenAv2::WriteDescription() {
  if (showing_ || !BeginEdit()) return;
  table_.FieldByName("DESCRIP").SetAsString(ToAnsi(description_->text()));
}

void TFormConfGenAv2::Navigate(Nav what) {
  switch (what) {
    case First: table_.First(); break;
    case Prior: table_.Prior(); break;
    case Next: table_.Next(); break;
    case Last: table_.Last(); break;
    case InsertRow:
      // Posts any pending edit first, then appends a row with all five weights at 0 and posts it
      // at once, so the new row is stored.
      if (table_.CheckBrowseMode() && table_.Append()) {
        for (const WeightControl& w : kWeights) table_.FieldByName(w.field).SetAsInteger(0);
        table_.Post();
      }
      break;
    case DeleteRow: {
      if (table_.IsEmpty()) break;
      // Without a UserInterface, the row is deleted without asking.
      if (ui_ != nullptr &&
          ui_->Message(ui_->LangText("SBorrarConfGen", "\xBF" "Borrar esta configuraci\xF3n?"), Caption::Warning,
                       Buttons::YesNo) != Answer::Yes) {
        break;
      }
      // Drops any unposted edit of the row before deleting it.
      table_.Cancel();
      table_.Delete();
      break;
    }
  }
  ShowRow();
}

void TFormConfGenAv2::BOKClick() {
  table_.CheckBrowseMode();
  done(OkResult);
}

void TFormConfGenAv2::done(int result) {
  // Every close path, OK or the close box, posts a pending edit before the dialog ends.
  table_.CheckBrowseMode();
  QDialog::done(result);
}

}  // namespace vestrado

#include "moc_TFormConfGenAv2.cpp"
