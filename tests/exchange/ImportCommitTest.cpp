// The commit of an import is all or nothing: a write that fails at any
// point puts back every working table already replaced, or, when even that
// fails, the message names exactly the tables left changed.
#include <gtest/gtest.h>

#include "core/base/AtomicFile.h"
#include "core/exchange/ImportFrame.h"
#include "tests/exchange/ExchangeFixture.h"

namespace vestrado::test {
namespace {

struct FailingWrites {
  explicit FailingWrites(long long bytes) { testing_hooks::FailWritesAfter(bytes); }
  ~FailingWrites() { testing_hooks::FailWritesAfter(-1); }
};

TEST(ImportCommitTest, AFailedWriteAnywhereLeavesTheTablesOrNamesThoseChanged) {
  bool imported = false;
  int refusedWhole = 0;
  int namedPartial = 0;
  for (long long limit = 0; !imported && limit < 2000000; limit += 700) {
    SCOPED_TRACE(limit);
    TempFolder dir;
    DataModule dm(dir.Path());
    FakeUserInterface ui;
    Model model;
    ASSERT_TRUE(AllocateModel(model));
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
    WriteTable(dm.Folders().Scratch(), "AsigNomt.DBF", {"NOMBRE:40", "COD:6", "CODLARGO:10"},
               {{"Matem\xE1ticas", "MAT", "MATEMAT"}, {"Lengua", "LEN", "LENGUA"}});
    WriteTable(dm.Folders().Scratch(), "GRUPOST.DBF", {"ABREV:4", "TURNO:1", "NIVEL:5", "CURSO:3", "GRUPO:1"},
               {{"1A", "M", "ESO", "1", "A"}});
    WriteTable(dm.Folders().Scratch(), "AULAT.DBF", {"ABREV:4", "NOMBRE:40", "EDIFICIO:1"}, {{"A1", "Aula", "B"}});
    const auto before = Snapshot(dir.Path());
    std::string message;
    {
      FailingWrites failing(limit);
      imported = ImportTables(ImportRoute::NewerGeneration, dm, model, ui, message);
    }
    dm.CloseAllTables();
    if (imported) break;
    const auto after = Snapshot(dir.Path());
    if (after == before) {
      ++refusedWhole;
      EXPECT_NE(message.find("no se ha cambiado nada"), std::string::npos) << message;
      continue;
    }
    ++namedPartial;
    // The first line lists the tables left changed; the next says why the step failed.
    const std::string listed = message.substr(0, message.find('\n'));
    EXPECT_NE(listed.find("no se han podido restaurar"), std::string::npos) << message;
    for (const auto& [name, bytes] : before) {
      const auto it = after.find(name);
      const bool changed = it == after.end() || it->second != bytes;
      EXPECT_EQ(changed, listed.find(name) != std::string::npos) << name << ": " << message;
    }
  }
  EXPECT_TRUE(imported) << "with room enough the import goes through";
  EXPECT_GT(refusedWhole, 0);
  EXPECT_GT(namedPartial, 0) << "some limit falls between two replacements";
}

}  // namespace
}  // namespace vestrado::test
