// The program started from a folder that holds other tables of the same
// names works in its own program folder and leaves that folder as it was.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QMessageBox>

#include "gui/common/QtUserInterface.h"
#include "gui/shell/ProgramEntry.h"
#include "tests/gui/NextModal.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The program spells its files its own way: found without regard to case.
bool HasFile(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (Lower(entry.path().filename().string()) == Lower(name)) return true;
  }
  return false;
}

TEST(ProgramFolderStart, TheFolderStartedFromKeepsItsTablesByteForByte) {
  TempFolder here, home;
  const std::vector<std::string> foreign = {"asig.dbf", "prof.dbf", "grup.dbf", "aula.dbf",
                                            "nomasg.dbf", "errores.dbf", "conex.dbf", "Castellano.IDI"};
  for (const std::string& name : foreign) here.Write(name, "tabla ajena " + name);
  const std::vector<std::string> before = Names(here.Path());
  const fs::path programFolder = home / "vestrado";

  QProcess program;
  program.setWorkingDirectory(QString::fromStdString(here.Path().string()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VESTRADO_HOME"), QString::fromStdString(programFolder.string()));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(VESTRADO_BINARY), {});
  ASSERT_TRUE(program.waitForStarted(30000));
  // The program is up once its working tables stand in its own folder.
  const auto tablesMade = [&] {
    return std::all_of(foreign.begin(), foreign.end(), [&](const std::string& name) {
      return HasFile(programFolder, name);
    });
  };
  QDeadlineTimer deadline(60000);
  while (!tablesMade() && program.state() == QProcess::Running && !deadline.hasExpired()) QThread::msleep(50);
  const bool started = tablesMade();
  program.kill();
  program.waitForFinished(30000);
  ASSERT_TRUE(started) << program.readAllStandardError().toStdString();

  EXPECT_EQ(Names(here.Path()), before);
  for (const std::string& name : foreign) EXPECT_EQ(ReadBytes(here / name), "tabla ajena " + name) << name;
  // The program folder was made and given the shipped files.
  EXPECT_TRUE(fs::exists(programFolder / "examples" / "Ejemplo.DAT"));
}

// A program folder that cannot be made stops the start with the system's
// reason in Spanish and Qt's button in Spanish, before any language file is read.
TEST(ProgramFolderStart, AFolderThatCannotBeMadeIsSaidInSpanish) {
  TempFolder home;
  home.Write("fichero", "x");
  const fs::path folder = home / "fichero" / "vestrado";
  const QByteArray before = qgetenv("VESTRADO_HOME");
  qputenv("VESTRADO_HOME", QByteArray::fromStdString(folder.string()));
  QtUserInterface ui;
  QString text, button;
  OnNextModal<QMessageBox>([&](QMessageBox& box) {
    text = box.text();
    if (!box.buttons().isEmpty()) button = box.buttons().first()->text().remove(QLatin1Char('&'));
    box.accept();
  });
  const bool entered = EnterProgramFolder(ui, nullptr);
  qputenv("VESTRADO_HOME", before);
  EXPECT_FALSE(entered);
  EXPECT_EQ(text.toStdString(), "No se puede preparar la carpeta del programa.\n" + folder.string() +
                                    "\nMotivo: no existe el archivo o la carpeta.");
  EXPECT_EQ(button, QStringLiteral("Aceptar"));
}

}  // namespace
}  // namespace vestrado::test
