// What the user typed in the data window is what the model and the files
// get back: edits survive every way the window closes, a saved state leaves
// the data still to be saved, the comment keeps what it shows, the
// parameters never leave data that cannot be saved, and the row commands
// never reach a grid of a page left before.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>

#include "core/files/DataFile.h"
#include "core/model/Lookups.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/ParamsDialog.h"
#include "core/files/Autosave.h"
#include "core/base/FixedText.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class EditsKeptTest : public AppShellTest {
 protected:
  TMarcoDatos& OpenSchool() {
    dataPath = WriteSchool("COLEGIO.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {QString::fromStdString(dataPath)};
    window.FileOpen();
    EXPECT_NE(window.MarcoDatos(), nullptr);
    return *window.MarcoDatos();
  }
  DbfTableModel& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name))->Model(); }
  int RowOf(const char* grid, const char* field, const std::string& text) {
    DbfTableModel& g = Grid(grid);
    for (int r = 0; r < g.rowCount(); ++r) {
      if (g.CellText(r, field) == text) return r;
    }
    return -1;
  }
  // Types LUIS's name on the teachers' page and stays there.
  void TypeTeacherName(TMarcoDatos& frame, const char* name) {
    frame.ShowTab(DataTab::Teachers);
    DbfTableModel& teachers = Grid("DBGridProf");
    const int luis = RowOf("DBGridProf", "ABREV", "LUIS");
    ASSERT_GE(luis, 0);
    ASSERT_TRUE(teachers.setData(teachers.index(luis, teachers.ColumnOf("NOMBRE")), QString::fromLatin1(name)));
  }
  std::string TeacherName(const Model& m, const char* code) {
    const int t = FindEntity(m, EntityKind::Teacher, code, -1);
    return t >= 0 ? std::string(m.Teachers[static_cast<std::size_t>(t)].name) : std::string("<none>");
  }
  std::unique_ptr<Model> ReadBack(const std::string& path) {
    auto read = std::make_unique<Model>();
    AllocateModel(*read);
    SilentUserInterface silent;
    EXPECT_TRUE(ReadDataFile(*read, silent, path));
    return read;
  }
  // The parameters dialog, driven through the menu with what the user does.
  void RunParameters(const std::function<void(TFormParaGen&)>& user) {
    form->SetModalRunner([user](QDialog& dialog) {
      auto* params = dynamic_cast<TFormParaGen*>(&dialog);
      EXPECT_NE(params, nullptr);
      if (params == nullptr) return 2;
      user(*params);
      return params->result();
    });
    form->Action(QStringLiteral("MParametrosGenerales"))->trigger();
  }

  std::string dataPath;
};

TEST_F(EditsKeptTest, ANewDayShapeKeepsTheNameTypedOnThePageShown) {
  TMarcoDatos& frame = OpenSchool();
  TypeTeacherName(frame, "Luis Gil");
  ui.answers = {Answer::Ok};  // the question before the grids change shape
  RunParameters([](TFormParaGen& d) {
    d.EdHoras->setValue(8);
    d.BOK->click();
  });
  EXPECT_EQ(model.HoursPerDay, 8);
  EXPECT_EQ(TeacherName(model, "LUIS"), "Luis Gil");
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  EXPECT_EQ(TeacherName(*ReadBack(dataPath), "LUIS"), "Luis Gil");
}

TEST_F(EditsKeptTest, OpenAnsweredNoThenCancelledAndACancelledImportKeepTheEdit) {
  TMarcoDatos& frame = OpenSchool();
  TypeTeacherName(frame, "Luis Gil");
  ui.answers = {Answer::No};  // not saved now
  dialogs.answers = {};       // and the open dialog is cancelled
  form->FileOpen();
  // The window is as it was: the data frame still holds the edit.
  EXPECT_EQ(form->MarcoDatos(), &frame);

  TypeTeacherName(*form->MarcoDatos(), "Luis Ruiz");
  ui.answers = {Answer::No, Answer::Cancel};  // not saved, then the explanation cancelled
  form->Action(QStringLiteral("MImportarDatosEscolmatX10"))->trigger();
  EXPECT_EQ(TeacherName(model, "LUIS"), "Luis Ruiz");
  EXPECT_TRUE(model.DataLoaded);
}

TEST_F(EditsKeptTest, ASavedStateLeavesTheDataAndTheSolutionStillToSave) {
  TMarcoDatos& frame = OpenSchool();
  dialogs.answers = {QString::fromStdString(WriteSolution(dataPath, "COLEGIO.R01"))};
  form->MAbrirSolClick();
  ASSERT_TRUE(model.SolutionExists);
  const std::string saved = TeacherName(model, "LUIS");
  TypeTeacherName(frame, "Luis Gil");
  SetField(model.SolutionComment, "Sin grabar");
  model.SolutionModified = true;
  form->Action(QStringLiteral("MSalvarestadoactual"))->trigger();
  EXPECT_TRUE(fs::exists(folder / "COLEGIO.Q01"));
  EXPECT_EQ(TeacherName(*ReadBack((folder / "COLEGIO.Q01").string()), "LUIS"), "Luis Gil");
  // The state is a copy: COLEGIO.DAT still lacks the edit, and closing asks.
  EXPECT_TRUE(model.DataModified);
  EXPECT_TRUE(model.SolutionModified);
  EXPECT_EQ(TeacherName(*ReadBack(dataPath), "LUIS"), saved);
  ui.answers = {Answer::Yes, Answer::No};
  ui.messages.clear();
  form->close();
  ASSERT_GE(ui.messages.size(), 2u);
  EXPECT_EQ(TeacherName(*ReadBack(dataPath), "LUIS"), "Luis Gil");
}

TEST_F(EditsKeptTest, TheCommentKeepsExactlyWhatItShowsLineBreaksIncluded) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Comment);
  StoredMemo* memo = frame.MemoComent();
  // 500 short lines: 1500 characters shown, 2000 bytes once stored.
  QString lines;
  for (int i = 0; i < 500; ++i) lines += QStringLiteral("ab\n");
  memo->ShowStored(lines);
  const QString shown = memo->toPlainText();
  frame.ShowTab(DataTab::SubjectNames);
  std::string stored(model.DataComment);
  EXPECT_LE(stored.size(), static_cast<std::size_t>(TMarcoDatos::CommentLimit));
  frame.ShowTab(DataTab::Comment);
  EXPECT_EQ(memo->toPlainText(), shown);

  // Typing in the middle of a full comment is refused and keeps the end.
  const QString before = memo->toPlainText();
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(3);
  memo->setTextCursor(cursor);
  QTest::keyClicks(memo, QStringLiteral("xyz"));
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(memo->toPlainText(), before);
}

TEST_F(EditsKeptTest, BreaksPastTheDayAreRefusedAndAnUnsavableModelSaysWhy) {
  OpenSchool();
  model.HoursPerDay = 6;
  RunParameters([](TFormParaGen& d) {
    if (d.EdCortes[0]->value() == 7) {
      d.BCancelar->click();  // shown again after the refusal: given up
      return;
    }
    d.EdCortes[0]->setValue(7);
    d.BOK->click();
  });
  EXPECT_TRUE(ui.Showed("Los cortes no pueden pasar"));
  EXPECT_EQ(model.Breaks[0], 0);

  // Lowering the hours below a break is refused as well.
  model.Breaks[0] = 5;
  ui.messages.clear();
  RunParameters([](TFormParaGen& d) {
    if (d.EdHoras->value() == 4) {
      d.BCancelar->click();
      return;
    }
    d.EdHoras->setValue(4);
    d.BOK->click();
  });
  EXPECT_TRUE(ui.Showed("Los cortes no pueden pasar"));
  EXPECT_EQ(model.HoursPerDay, 6);

  // A model that cannot be written (a break past the day, as an old
  // version could leave it) is refused with the reason, not in silence.
  model.Breaks[0] = 9;
  model.DataModified = true;
  ui.messages.clear();
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  EXPECT_TRUE(ui.Showed("No se han salvado los datos"));
  EXPECT_TRUE(ui.Showed("cortes"));
  EXPECT_TRUE(model.DataModified);
}

TEST_F(EditsKeptTest, HalfHourModeStaysAsItIsWhileASolutionExists) {
  OpenSchool();
  dialogs.answers = {QString::fromStdString(WriteSolution(dataPath, "COLEGIO.R01"))};
  form->MAbrirSolClick();
  ASSERT_TRUE(model.SolutionExists);
  const int mode = model.HalfHourMode;
  RunParameters([](TFormParaGen& d) {
    d.CBMediasHoras->setChecked(!d.CBMediasHoras->isChecked());
    d.BOK->click();
  });
  EXPECT_EQ(model.HalfHourMode, mode);
  EXPECT_TRUE(ui.Showed("medias horas"));
}

TEST_F(EditsKeptTest, RowCommandsNeverReachTheGridOfAPageLeft) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Assignments);
  ASSERT_EQ(Grid("DBGridAsig").rowCount(), 1);
  EXPECT_TRUE(form->ItemStateEnabled(QStringLiteral("MSuprimirLinea")));
  EXPECT_TRUE(form->ItemStateEnabled(QStringLiteral("MBuscar")));
  // (Pr/Gr/As has cell commands of its own: they cut and delete the
  // assignment of the crosstab's current cell.)
  for (DataTab page : {DataTab::Comment, DataTab::PreferenceSummary}) {
    frame.ShowTab(DataTab::Assignments);
    frame.ShowTab(page);
    for (const char* item : {"MSuprimirLinea", "MBuscar", "MCortar", "MCopiar", "MBorrar", "MFiltro"}) {
      EXPECT_FALSE(form->ItemStateEnabled(QString::fromLatin1(item))) << item << " on page " << static_cast<int>(page);
    }
    // Ctrl+S, and the handler called whatever the item's state: nothing goes.
    form->Action(QStringLiteral("MSuprimirLinea"))->trigger();
    frame.SuppressRow();
    frame.DeleteSelectedRows();
    frame.CutSelectedRows();
    frame.ShowTab(DataTab::Assignments);
    EXPECT_EQ(Grid("DBGridAsig").rowCount(), 1) << "page " << static_cast<int>(page);
  }
  EXPECT_EQ(model.AssignmentCount, 1);

  // Emptied and filled again: find and suppress-row come back.
  frame.ShowTab(DataTab::Assignments);
  form->Action(QStringLiteral("MSuprimirLinea"))->trigger();
  ASSERT_EQ(Grid("DBGridAsig").rowCount(), 0);
  form->Action(QStringLiteral("MSuprimirLinea"))->trigger();  // on no rows: everything off
  EXPECT_FALSE(form->ItemStateEnabled(QStringLiteral("MSuprimirLinea")));
  EXPECT_FALSE(form->ItemStateEnabled(QStringLiteral("MBuscar")));
  Grid("DBGridAsig").AppendRow();  // a new row typed
  ASSERT_EQ(Grid("DBGridAsig").rowCount(), 1);
  EXPECT_TRUE(form->ItemStateEnabled(QStringLiteral("MSuprimirLinea")));
  EXPECT_TRUE(form->ItemStateEnabled(QStringLiteral("MBuscar")));
}

TEST_F(EditsKeptTest, AReplaceTheFieldRefusesIsNoEdit) {
  TMarcoDatos& frame = OpenSchool();
  DataGrid& grid = *frame.Grid(QStringLiteral("DBGridNomAsg"));
  DbfTableModel& rows = *grid.Model();
  rows.SetCurrentRow(0);
  grid.setCurrentIndex(rows.index(0, rows.ColumnOf("POND")));
  const std::string weight = rows.CellText(0, "POND");
  model.DataModified = false;
  frame.MBuscarClick();
  ASSERT_NE(frame.FormBuscar(), nullptr);
  frame.FormBuscar()->TextoBuscar()->setText(QString::fromStdString(weight));
  frame.FormBuscar()->TextoReemplazar()->setText(QStringLiteral("abc"));  // letters into a number
  frame.FormBuscar()->BReemplazarClick();
  EXPECT_FALSE(model.DataModified);
  EXPECT_EQ(rows.CellText(0, "POND"), weight);
  frame.FormBuscar()->TextoReemplazar()->setText(QStringLiteral("4"));
  frame.FormBuscar()->BReemplazarClick();
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(rows.CellText(0, "POND"), "4");
}

TEST_F(EditsKeptTest, LettersTypedIntoSessionsOrConnectionsAreRefused) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Assignments);
  DbfTableModel& rows = Grid("DBGridAsig");
  const std::string sessions = rows.CellText(0, "SESI");
  const std::string connection = rows.CellText(0, "NCON");
  EXPECT_FALSE(rows.setData(rows.index(0, rows.ColumnOf("SESI")), QStringLiteral("2x")));
  EXPECT_FALSE(rows.setData(rows.index(0, rows.ColumnOf("NCON")), QStringLiteral("a")));
  EXPECT_EQ(rows.CellText(0, "SESI"), sessions);
  EXPECT_EQ(rows.CellText(0, "NCON"), connection);
  EXPECT_TRUE(rows.setData(rows.index(0, rows.ColumnOf("NCON")), QStringLiteral("7")));
  EXPECT_TRUE(rows.setData(rows.index(0, rows.ColumnOf("SESI")), QString::fromUtf8("1\u00BD.")));
}

TEST_F(EditsKeptTest, ASaveKeepsTheFindingsListedAndListsNoneTwice) {
  TMarcoDatos& frame = OpenSchool();
  DbfTableModel& names = Grid("DBGridNomAsg");
  ASSERT_TRUE(names.setData(names.index(0, names.ColumnOf("POND")), QStringLiteral("9")));
  frame.ShowTab(DataTab::Teachers);
  const std::string fault = "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 1 (entre 1 y 5)";
  ASSERT_EQ(Column(services.Data()->TablaErrores, "TEXTO").size(), 2u);
  // Saved from the teachers' page: the subject names' finding stays, and a
  // second save lists nothing twice.
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  const std::vector<std::string> listed = Column(services.Data()->TablaErrores, "TEXTO");
  EXPECT_EQ(std::count(listed.begin(), listed.end(), fault), 1);
  EXPECT_TRUE(model.ErrorsPresent);
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  EXPECT_EQ(Column(services.Data()->TablaErrores, "TEXTO"), listed);
  EXPECT_TRUE(model.ErrorsPresent);
}

TEST_F(EditsKeptTest, TheAutosaveWaitsWhileADialogIsOpen) {
  std::int64_t now = 1'000'000;
  services.SetClock([&now] { return now; });
  TMarcoDatos& frame = OpenSchool();
  TypeTeacherName(frame, "Luis Gil");
  QDialog dialog(form.get());
  dialog.setModal(true);
  dialog.show();
  now += 11 * 60;
  form->AppIdle();
  EXPECT_FALSE(fs::exists(fs::path(AutosaveFilePaths(folder.Path(), "RESPALDO", model.DataPath).data)));
  dialog.hide();
  form->AppIdle();
  ASSERT_TRUE(fs::exists(fs::path(AutosaveFilePaths(folder.Path(), "RESPALDO", model.DataPath).data)));
  EXPECT_EQ(TeacherName(*ReadBack((fs::path(AutosaveFilePaths(folder.Path(), "RESPALDO", model.DataPath).data)).string()), "LUIS"), "Luis Gil");
}

}  // namespace
}  // namespace vestrado::test
