#include "gui/shell/FormEstados.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/base/UserInterface.h"
#include "core/files/SavedStates.h"
#include "gui/common/Text.h"

namespace vestrado {

TFormEstados::TFormEstados(QWidget* owner, std::string dataPath, UserInterface& ui,
                           std::function<void(int)> recover)
    : QDialog(owner),
      LFechayhora(new QLabel(QString::fromUtf8("Fecha y hora de los archivos conservados"), this)),
      ListBoxEstados(new QListWidget(this)),
      BRecuperar(new QPushButton(QStringLiteral("Recuperar"), this)),
      BCancelar(new QPushButton(QStringLiteral("Cancelar"), this)),
      BBorrar(new QPushButton(QStringLiteral("Borrar"), this)),
      BBorrartodos(new QPushButton(QStringLiteral("Borrar todos"), this)),
      dataPath_(std::move(dataPath)),
      ui_(ui),
      recover_(std::move(recover)) {
  setObjectName(QStringLiteral("FormEstados"));
  setProperty("helpContext", 1014);
  setWindowTitle(QStringLiteral("Estados anteriores"));
  setFixedSize(358, 348);
  LFechayhora->setObjectName(QStringLiteral("LFechayhora"));
  ListBoxEstados->setObjectName(QStringLiteral("ListBoxEstados"));
  ListBoxEstados->setSelectionMode(QAbstractItemView::SingleSelection);
  BRecuperar->setObjectName(QStringLiteral("BRecuperar"));
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  BBorrar->setObjectName(QStringLiteral("BBorrar"));
  BBorrartodos->setObjectName(QStringLiteral("BBorrartodos"));

  LFechayhora->setGeometry(16, 12, 326, 20);
  ListBoxEstados->setGeometry(16, 36, 220, 296);
  BRecuperar->setGeometry(248, 36, 94, 28);
  BBorrar->setGeometry(248, 76, 94, 28);
  BBorrartodos->setGeometry(248, 116, 94, 28);
  BCancelar->setGeometry(248, 304, 94, 28);
  BRecuperar->setDefault(true);

  connect(BRecuperar, &QPushButton::clicked, this, &TFormEstados::BRecuperarClick);
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
  connect(BBorrar, &QPushButton::clicked, this, &TFormEstados::BBorrarClick);
  connect(BBorrartodos, &QPushButton::clicked, this, &TFormEstados::BBorrartodosClick);
  FormCreate();
}

void TFormEstados::FormCreate() {
  ListBoxEstados->clear();
  // Each state's time is taken from its data file; when no time is found, 0 is shown in its place.
  for (const SavedStateEntry& state : ListSavedStates(dataPath_)) {
    const auto when = StateFileTime(state.dataFile);
    ListBoxEstados->addItem(FromAnsi(StateListItem(state.number, when.value_or(0))));
  }
}

int TFormEstados::SelectedNumber() const {
  const QListWidgetItem* item = ListBoxEstados->currentItem();
  if (item == nullptr || !item->isSelected()) return 0;
  // The number comes from the item's first two characters, so "07   ..." gives 7; text that does
  // not parse as a number gives 0, the same as no selection.
  return item->text().left(2).toInt();
}

void TFormEstados::BRecuperarClick() {
  // A lone row is selected here, so Recuperar works without the user picking it first.
  if (ListBoxEstados->count() == 1) ListBoxEstados->setCurrentRow(0);
  const int number = SelectedNumber();
  // With an empty list the number is 0 and the count is 0, so the dialog closes with 1 without
  // calling recover.
  if (number == 0 && ListBoxEstados->count() > 1) {
    ui_.Notify(ui_.LangText("SElijaEstado", "Elija en la lista el estado que quiere recuperar."));
    return;
  }
  if (number > 0 && recover_) recover_(number);
  done(1);
}

void TFormEstados::BBorrarClick() {
  const int number = SelectedNumber();
  if (number == 0) return;
  DeleteStates(number);
  // takeItem hands the row over to the caller, so it must be deleted here; the list then matches
  // the states left on disk.
  delete ListBoxEstados->takeItem(ListBoxEstados->currentRow());
}

void TFormEstados::BBorrartodosClick() {
  DeleteStates(-1);
  ListBoxEstados->clear();
}

// The qualified name is needed because, inside the member, an unqualified DeleteStates would find
// the member itself.
void TFormEstados::DeleteStates(int n) { vestrado::DeleteStates(dataPath_, n); }

}  // namespace vestrado

#include "moc_FormEstados.cpp"
