// The name of the school that uses the program: typed once in the backup
// settings dialog, kept in the program folder, and after a restart shown in
// the about box and in the header of a printed timetable.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/base/AtomicFile.h"
#include "core/reports/ReportDocument.h"
#include "gui/printing/TFormSelecImprimir.h"
#include "gui/shell/FormAcercade.h"
#include "gui/shell/FormRespaldo.h"
#include "gui/solution/SolutionFrame.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

bool ReportShows(const ReportDocument& document, const std::string& text) {
  for (const ReportPage& page : document.pages) {
    for (const ReportItem& item : page.items) {
      if (item.kind == ReportItem::Kind::Text && item.text == text) return true;
    }
  }
  return false;
}

TEST_F(AppShellTest, ACentreNameTypedOnceShowsInTheAboutBoxAndAReportAfterARestart) {
  const std::string centre = "IES Las Encinas";
  {
    TMainForm& first = StartForm();
    first.SetModalRunner([&](QDialog& dialog) {
      auto* settings = qobject_cast<TFormRespaldo*>(&dialog);
      if (settings == nullptr) return 2;
      EXPECT_TRUE(settings->EdNombreCentro->text().isEmpty());
      settings->EdNombreCentro->setText(QString::fromStdString(centre));
      settings->BOK->click();
      return settings->result();
    });
    first.Action(QStringLiteral("MCopiaSeguridad"))->trigger();
    EXPECT_EQ(services.CentreName(), centre);
  }
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(folder.Path() / "VESTRADO.INI", kept));
  EXPECT_NE(kept.find(centre), std::string::npos);

  // A restart: new services and a new main window over the same folder.
  form.reset();
  services.DestroyDataModule();
  Model again;
  AppServices restarted(ui);
  restarted.CreateDataModule(folder.Path());
  {
    TMainForm second(again, ui, restarted);
    QString shown;
    second.SetModalRunner([&](QDialog& dialog) {
      if (auto* about = qobject_cast<TFormAcercade*>(&dialog)) {
        shown = about->OvcLabelNombre->text();
        return 1;
      }
      if (auto* selection = qobject_cast<TFormSelecImprimir*>(&dialog)) {
        selection->findChild<QPushButton*>(QStringLiteral("BOK"))->click();
        return selection->result();
      }
      return 2;
    });
    second.Action(QStringLiteral("MAcercaDe"))->trigger();
    EXPECT_EQ(shown, QString::fromStdString(centre));

    ViewSchool school;
    ASSERT_TRUE(BuildViewSchool(again, school));
    second.show();
    TMarcoSoluc* frame = second.NewSolutionFrame();
    ASSERT_NE(frame, nullptr);
    frame->PageControl->setCurrentIndex(3);  // all teachers
    std::vector<ReportDocument> previews;
    second.SetPreviewRunner([&](const ReportDocument& document, const ReportFonts&) { previews.push_back(document); });
    second.Action(QStringLiteral("MImprimir"))->trigger();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(ReportShows(previews[0], centre));
  }
  restarted.DestroyDataModule();
}

}  // namespace
}  // namespace vestrado::test
