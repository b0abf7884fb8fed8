/*
 * Runs the paper dialog of the list reports. The constructor builds a group of paper sizes, a
 * group of orientation pictures and an OK button that ends the dialog with 1. AskPaper translates
 * the dialog, selects the first item of each group, runs it modally and copies the choices into
 * the document.
 */
#include "gui/printing/TFormConfImp.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/Text.h"
#include "gui/printing/PrintingHost.h"
#include "gui/printing/RadioGroup.h"

namespace vestrado {

TFormConfImp::TFormConfImp(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormConfImp"));
  setProperty("helpContext", 1003);
  setWindowTitle(FromAnsi("Imprimir en "));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  RGPapel = new RadioGroup(QStringLiteral("RGPapel"), FromAnsi("Tama\xF1o de hoja"), {QStringLiteral("A4"), QStringLiteral("A3")}, 2, this);
  RGOrienta = new RadioGroup(QStringLiteral("RGOrienta"), FromAnsi("Orientaci\xF3n"), {QString(), QString()}, 2, this);
  RGOrienta->SetBeside(0, PagePicture(false, RGOrienta));
  RGOrienta->SetBeside(1, PagePicture(true, RGOrienta));
  layout->addWidget(RGPapel);
  layout->addWidget(RGOrienta);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("BOK"));
  // Result 1 is what AskPaper tests for; any other result, such as closing the window, leaves the
  // document untouched.
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  layout->addWidget(buttons);
}

bool AskPaper(PrintingHost& host, ReportDocument& document) {
  TFormConfImp dialog(host.Owner());
  host.TranslateForm(dialog);
  dialog.RGOrienta->SetItemIndex(0);
  dialog.RGPapel->SetItemIndex(0);
  if (host.RunModal(dialog) != 1) return false;
  // Only index 1 counts as the second choice: it gives landscape and A3, while 0 or any other
  // index gives portrait and A4.
  document.landscape = dialog.RGOrienta->ItemIndex() == 1;
  document.paper = dialog.RGPapel->ItemIndex() == 1 ? PaperSize::A3 : PaperSize::A4;
  return true;
}

}  // namespace vestrado

#include "moc_TFormConfImp.cpp"
