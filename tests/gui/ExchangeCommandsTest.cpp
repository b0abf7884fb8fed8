// The import and export commands of the main window with scripted answers
// over the real working tables.
#include <QAction>

#include "core/base/CodePage.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/tables/DataModule.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/model/StackFixture.h"
#include "tests/support/ForeignDbf.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// Each test calls StartForm before touching the model, so the window and its data module exist;
// BuildSchool and WriteOlderTables then set what the commands find.
class ExchangeCommandsTest : public AppShellTest {
 protected:
  // Asked of the data module on every call. Only MImportarDatosEscolmatX10 reads this folder; the
  // other import items read Scratch, as the empty-folder test checks.
  fs::path ImportFolder() { return services.Data()->Folders().Import(); }

  // The Import folder with one subject name and one assignment of the older generation.
  void WriteOlderTables(const std::string& hours) {
    // Clearing the folder removes the empty tables that start-up places there, so the import finds
    // only the two tables written below.
    for (const auto& entry : fs::directory_iterator(ImportFolder())) fs::remove(entry.path());
    dbf::Database db("import", ImportFolder());
    ASSERT_TRUE(db.CreateTable("nomasg.dbf", {dbf::Int16Field("N"), dbf::CharField("ABREV", 4),
                                              dbf::CharField("NOMBRE", 40), dbf::CharField("COLORFONDO", 10),
                                              dbf::CharField("COLORFUENT", 10), dbf::Int16Field("ESTILOFOND")}));
    ASSERT_TRUE(db.CreateTable("ASIG.DBF", {dbf::CharField("ASIG", 4), dbf::CharField("GRUP", 4),
                                            dbf::CharField("PROF", 4), dbf::CharField("AULA", 4),
                                            dbf::CharField("NHORAS", 3), dbf::CharField("SESI", 28)}));
    // Appends one record and sets only the fields named, leaving the rest as created; a failed
    // assertion ends just this lambda, but the test is still marked failed.
    const auto add = [&](const char* table, std::vector<std::pair<const char*, std::string>> values) {
      dbf::Table t(&db, table);
      ASSERT_TRUE(t.Open());
      ASSERT_TRUE(t.Append());
      for (const auto& [field, value] : values) ASSERT_TRUE(t.FieldByName(field).SetAsString(value));
      ASSERT_TRUE(t.Post());
    };
    add("nomasg.dbf", {{"N", "1"}, {"ABREV", "IMP"}, {"NOMBRE", "Importada"}});
    // NHORAS comes from the caller: "3" makes an import that goes through, while "x" makes one
    // that is refused with a message naming NHORAS.
    add("ASIG.DBF", {{"ASIG", "IMP"}, {"GRUP", "1A"}, {"PROF", "T1"}, {"NHORAS", hours}, {"SESI", "111"}});
  }

  // A school in memory, with a solution, that the imports replace.
  void BuildSchool() {
    // One subject, group, teacher and room with a single two-hour assignment, numbered and
    // stacked, so the imports have a whole data set and solution to replace.
    SchoolBuilder school(model);
    school.Subject("MAT");
    school.Group("1A", "ESO", "1");
    school.Teacher("T1");
    school.Room("R1");
    school.Assign("MAT", "1A", "T1", "R1", "2", "11");
    // Sessions are cleared before Numerar and Apila rebuild them; QuietChecks supplies the checks
    // Numerar is given for the length of this scope.
    ClearSessions(model, true);
    QuietChecks quiet(model);
    ASSERT_TRUE(Numerar(model, ui, quiet.checks) && Apila(model, ui));
    // Set by hand so the import tests can see an import clear it and a refused or cancelled one
    // keep it.
    model.SolutionExists = true;
  }
};

// Every import and export menu item must be routed through the data module; the loop continues
// after a failure and reports each unrouted item by name.
TEST_F(ExchangeCommandsTest, TheFiveCommandsAreRoutedWithTheDataModule) {
  TMainForm& window = StartForm();
  for (const char* item : {"MImportarDatosEscolmat0", "MImportarDatosTavorin0", "MImportarDatosEscolmatX10",
                           "MImportardatosEscolmat", "MImportardatosTavorin", "MImportardatosEscolmatX1",
                           "MExportarHorariosEscolmat1", "MExportarHorariosEscolmat2"}) {
    EXPECT_TRUE(window.IsRouted(QString::fromLatin1(item))) << item;
  }
}

// With DataModified set, the import first asks Yes/No/Cancel whether to save (answered No), then
// explains what it will load with OK/Cancel (answered Ok).
TEST_F(ExchangeCommandsTest, AnImportReplacesTheDataSetAndOpensTheDataFrameInImportMode) {
  TMainForm& window = StartForm();
  BuildSchool();
  model.DataModified = true;
  window.SetItemEnabled("MSoluciones", true);
  WriteOlderTables("3");
  // The answers are used in the order the messages appear.
  ui.answers = {Answer::No, Answer::Ok};
  window.Action("MImportarDatosEscolmatX10")->trigger();

  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(ui.messages[0].caption, Caption::Warning);
  EXPECT_EQ(ui.messages[1].buttons, Buttons::OkCancel);
  EXPECT_EQ(ui.messages[1].caption, Caption::Information);
  EXPECT_EQ(ui.messages[1].text.rfind("Se cargar\xE1n los datos", 0), 0u);
  ASSERT_EQ(model.SubjectNameCount, 1);
  EXPECT_EQ(std::string(model.SubjectNames[0].ABREV), "IMP");
  ASSERT_EQ(model.AssignmentCount, 1);
  EXPECT_EQ(std::string(model.Assignments[0].NHORAS), "3");
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_TRUE(model.DataModified);
  ASSERT_NE(window.MarcoDatos(), nullptr);
  // Mode 1 is the mode the data frame opens in after an import; the data set is renamed "anonimo"
  // and the solution menus are disabled.
  EXPECT_EQ(window.MarcoDatos()->Mode(), 1);
  EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("anonimo")));
  EXPECT_FALSE(window.ItemStateEnabled("MSoluciones"));
  EXPECT_FALSE(window.ItemStateEnabled("MExportar"));
  ASSERT_FALSE(ui.statusTexts[0].empty());
  EXPECT_EQ(ui.statusTexts[0].back(), "");
  // A busy depth of zero shows that every busy mark the command set was released.
  EXPECT_EQ(ui.busyDepth, 0);
}

// Cancel at the save question stops before the explanation, giving one message; No then Cancel
// adds two more, giving three, and the model and DataPath stay as they were.
TEST_F(ExchangeCommandsTest, CancelAtTheQuestionOrTheExplanationKeepsTheDataSetAndItsName) {
  TMainForm& window = StartForm();
  BuildSchool();
  WriteOlderTables("3");
  model.DataPath = (folder.Path() / "COLEGIO.DAT").string();
  model.DataModified = true;
  ui.answers = {Answer::Cancel};
  window.MImportarDatosEscolmatX10Click();
  EXPECT_EQ(ui.messages.size(), 1u) << "no explanation after Cancel";
  ui.answers = {Answer::No, Answer::Cancel};
  window.MImportarDatosEscolmatX10Click();
  EXPECT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(model.SubjectNameCount, 1);
  EXPECT_EQ(std::string(model.SubjectNames[0].ABREV), "MAT");
  EXPECT_EQ(model.DataPath, (folder.Path() / "COLEGIO.DAT").string()) << "the data set keeps its name";
}

// The refusal comes after the single Ok answer and uses the Attention caption; the model, the
// solution and the absence of a data frame all stay unchanged.
TEST_F(ExchangeCommandsTest, ARefusedImportSaysWhyAndLeavesTheModel) {
  TMainForm& window = StartForm();
  BuildSchool();
  WriteOlderTables("x");
  ui.answers = {Answer::Ok};
  window.MImportarDatosEscolmatX10Click();
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().caption, Caption::Attention);
  EXPECT_TRUE(ui.Showed("No se han importado los datos"));
  EXPECT_TRUE(ui.Showed("NHORAS"));
  EXPECT_EQ(std::string(model.SubjectNames[0].ABREV), "MAT");
  EXPECT_TRUE(model.SolutionExists);
  EXPECT_EQ(window.MarcoDatos(), nullptr);
  EXPECT_EQ(ui.statusTexts[0].back(), "");
}

// Each of the three import sources is tried on the untouched folders, and the messages are cleared
// between items so the indices refer to the current item.
TEST_F(ExchangeCommandsTest, AnImportFromAnEmptyExchangeFolderSaysSoAndKeepsTheDataSetAndItsName) {
  TMainForm& window = StartForm();
  BuildSchool();
  model.DataPath = (folder.Path() / "COLEGIO.DAT").string();
  const fs::path scratch = services.Data()->Folders().Scratch();
  // The Import folder holds only the empty tables that start-up puts there.
  for (const char* item : {"MImportarDatosEscolmat0", "MImportarDatosTavorin0", "MImportarDatosEscolmatX10"}) {
    SCOPED_TRACE(item);
    ui.messages.clear();
    ui.answers = {Answer::Ok};
    window.Action(item)->trigger();
    ASSERT_EQ(ui.messages.size(), 2u);
    // The X1 import reads Import, and the other two read Scratch.
    const fs::path expected = std::string(item) == "MImportarDatosEscolmatX10" ? ImportFolder() : scratch;
    // Message texts are Windows-1252 bytes (compare "cargar\xE1n" above), so the expected folder
    // is converted before searching; drive letters and the folder's default names must not appear.
    EXPECT_NE(ui.messages[0].text.find("Carpeta: " + Utf8ToCp1252(expected.string())), std::string::npos)
        << "the explanation names the real folder";
    EXPECT_EQ(ui.messages[0].text.find("QTEMP\n"), std::string::npos) << "and only the real one";
    EXPECT_EQ(ui.messages[0].text.find("directorio IMPORT"), std::string::npos) << "and only the real one";
    EXPECT_EQ(ui.messages[0].text.find("C:"), std::string::npos);
    EXPECT_EQ(ui.messages[1].caption, Caption::Attention);
    EXPECT_NE(ui.messages[1].text.find("no contiene ninguna tabla con datos"), std::string::npos);
    EXPECT_NE(ui.messages[1].text.find(Utf8ToCp1252(expected.string())), std::string::npos);
    EXPECT_EQ(model.DataPath, (folder.Path() / "COLEGIO.DAT").string());
    EXPECT_FALSE(window.windowTitle().endsWith(QStringLiteral("anonimo")));
    ASSERT_EQ(model.SubjectNameCount, 1);
    EXPECT_EQ(std::string(model.SubjectNames[0].ABREV), "MAT");
    EXPECT_TRUE(model.SolutionExists);
    EXPECT_EQ(window.MarcoDatos(), nullptr);
  }
}

TEST_F(ExchangeCommandsTest, TablesThatNameNoCodePageAreReadInTheOneTheUserChooses) {
  TMainForm& window = StartForm();
  const fs::path scratch = services.Data()->Folders().Scratch();
  // The header's code-page byte is 0x00, so the table names none, and the import has to ask which
  // code page to read it in.
  WriteForeignDbf(scratch, "AsigNomt.DBF",
                  {0x03, 0x00, false, {{"NOMBRE", 'C', 40}, {"COD", 'C', 6}, {"CODLARGO", 'C', 10}},
                   {{{"Matem\xA0ticas", "MAT", "MATEMAT"}}}});
  ui.answers = {Answer::No};  // MS-DOS 850
  window.Action("MImportarDatosEscolmat0")->trigger();
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
  // The question names the table it is asking about.
  EXPECT_NE(ui.messages[0].text.find("AsigNomt.DBF"), std::string::npos);
  ASSERT_EQ(model.SubjectNameCount, 1);
  // The stored byte, read in the chosen code page, arrives in the model as the Windows-1252 name.
  EXPECT_EQ(std::string(model.SubjectNames[0].NOMBRE), "Matem\xE1ticas");
}

TEST_F(ExchangeCommandsTest, TheOlderExportWritesTheSolutionIntoExportAndSaysSo) {
  TMainForm& window = StartForm();
  BuildSchool();
  const fs::path exported = services.Data()->Folders().Export();
  // Cancel at the first question writes nothing: neither the final notice nor soluc.dbf appears.
  ui.answers = {Answer::Cancel};
  window.ExportarClick();
  EXPECT_FALSE(ui.Showed("Proceso terminado"));
  EXPECT_FALSE(FindFileNoCase(exported, "soluc.dbf"));

  ui.answers = {Answer::Ok};
  window.ExportarClick();
  EXPECT_EQ(ui.messages.back().text, "Proceso terminado");
  EXPECT_EQ(ui.messages.back().caption, Caption::Information);
  dbf::Database db("export", exported);
  dbf::Table soluc(&db, "soluc");
  ASSERT_TRUE(soluc.Open()) << soluc.LastError();
  // The small school built above is expected to produce two solution records.
  EXPECT_EQ(soluc.RecordCount(), 2);
  EXPECT_EQ(ui.busyDepth, 0);
}

// Letters that the code page of the other product's tables lacks would be
// written as "?": the export lists the names that would change and writes
// nothing unless the user goes on.
TEST_F(ExchangeCommandsTest, AnExportListsTheNamesItWouldChangeBeforeWritingThem) {
  TMainForm& window = StartForm();
  BuildSchool();
  // Gives the teacher a name with letters that the export table's code page 437 lacks.
  SetField(model.Teachers[0].name, "\xC1lvaro \xCD\xF1iguez");
  model.DataLoaded = true;
  window.ShowDataFrame(0);  // the working tables take the data set
  window.SetItemEnabled("MExportar", true);
  const fs::path scratch = services.Data()->Folders().Scratch();
  const fs::path proft = WriteForeignDbf(scratch, "proft.DBF",
                                         {0x03, 0x01, false,  // code page 437
                                          {{"ABREV", 'C', 4}, {"NOMBRE", 'C', 40}, {"DEPART", 'C', 40}},
                                          {{{"OLD", "Viejo", ""}}}});
  // The file's bytes before the export, kept so the test can show whether anything was written.
  const std::string before = ReadBytes(proft);

  ui.messages.clear();
  // Ok answers the opening message and No answers the list of names that would change.
  ui.answers = {Answer::Ok, Answer::No};
  window.Action("MExportarHorariosEscolmat1")->trigger();  // the newer generation
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].buttons, Buttons::YesNo);
  // The list shows each name before and after the change, joined by the separator.
  EXPECT_NE(ui.messages[1].text.find("\xC1lvaro \xCD\xF1iguez \xBB ?lvaro ?\xF1iguez"), std::string::npos)
      << ui.messages[1].text;
  EXPECT_EQ(ReadBytes(proft), before) << "answered No, nothing is written";

  ui.messages.clear();
  // Yes accepts the changed names, and the last Ok answers the completion notice.
  ui.answers = {Answer::Ok, Answer::Yes, Answer::Ok};
  window.Action("MExportarHorariosEscolmat1")->trigger();  // the newer generation
  EXPECT_TRUE(ui.Showed("Proceso terminado"));
  EXPECT_NE(ReadBytes(proft), before);
}

}  // namespace
}  // namespace vestrado::test
