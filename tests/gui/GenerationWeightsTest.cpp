// The weights table: the shipped profiles, the window's choice of profile
// and the weights dialog that edits, adds and deletes rows.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <cstdlib>

#include "core/generation/GeneratorRun.h"
#include "gui/generation/TFormConfGenAv2.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/generation/WeightsTable.h"
#include "tests/gui/GenerationFakes.h"

namespace vestrado::test {
namespace {

// Checks the five weights one by one, so a failure names the field that differs; the arguments
// follow the field order HUECOS, PROHIB, PREFER, PONDER, ALTER.
void ExpectWeights(const GenerationWeights& w, int huecos, int prohib, int prefer, int ponder, int alter) {
  EXPECT_EQ(w.HUECOS, huecos);
  EXPECT_EQ(w.PROHIB, prohib);
  EXPECT_EQ(w.PREFER, prefer);
  EXPECT_EQ(w.PONDER, ponder);
  EXPECT_EQ(w.ALTER, alter);
}

// Rewrites the shipped table when asked to (VESTRADO_WRITE_WEIGHTS_TABLE=1).
TEST(ShippedWeights, TableHoldsTheShippedProfiles) {
  const std::filesystem::path resources = std::filesystem::path(VESTRADO_SOURCE_DIR) / "resources";
  // The table is rewritten from the shipped profiles only when the variable's first character is
  // '1'; otherwise the test only reads what is already on disk.
  if (const char* write = std::getenv("VESTRADO_WRITE_WEIGHTS_TABLE"); write != nullptr && *write == '1') {
    dbf::Database target("Quimar", resources);
    ASSERT_TRUE(WriteWeightsTable(target, ShippedWeightProfiles()));
  }
  // A second Database object is opened after any write, so the check reads the file rather than
  // what the writer held.
  dbf::Database database("Quimar", resources);
  dbf::Table table(&database, WeightsTableName);
  ASSERT_TRUE(table.Open()) << table.LastError();
  const auto profiles = ShippedWeightProfiles();
  // The table holds one row per profile in the same order, and the loop walks both together with
  // First and Next.
  ASSERT_EQ(table.RecordCount(), static_cast<int>(profiles.size()));
  table.First();
  for (const WeightProfile& p : profiles) {
    EXPECT_EQ(table.FieldByName("DESCRIP").AsString(), p.description);
    const GenerationWeights w = WeightsOfCurrentRow(table);
    ExpectWeights(w, p.weights.HUECOS, p.weights.PROHIB, p.weights.PREFER, p.weights.PONDER, p.weights.ALTER);
    table.Next();
  }
}

TEST(ShippedWeights, OutOfRangeValuesAndMissingRowsGiveSafeWeights) {
  TempFolder folder;
  dbf::Database database("Quimar", folder.Path());
  // One row with two values out of range: 250 above the top and -3 below zero.
  ASSERT_TRUE(WriteWeightsTable(database, {{"fuera", {250, -3, 7, 100, 0}}}));
  dbf::Table table(&database, WeightsTableName);
  // A table that is not open gives all-zero weights.
  ExpectWeights(WeightsOfCurrentRow(table), 0, 0, 0, 0, 0);  // closed
  ASSERT_TRUE(table.Open());
  table.First();
  // The stored 250 is expected back as 100 and -3 as 0, while 7, 100 and 0 come back as written.
  ExpectWeights(WeightsOfCurrentRow(table), 100, 0, 7, 100, 0);
  ASSERT_TRUE(table.Delete());
  // With its only row deleted, the table is empty and gives all-zero weights again.
  ExpectWeights(WeightsOfCurrentRow(table), 0, 0, 0, 0, 0);  // empty
}

class WeightsWindowTest : public GenerationTest {};

TEST_F(WeightsWindowTest, MovingToAnotherProfileChangesTheWeightsAtOnce) {
  MakeSessions(2);
  GeneratorRun run(shell->clock, shell->kept);
  run.BeginRun(GeneratorMode::PlaceAll, 0);
  // Advanced generation is turned on in the kept settings and in the run's settings before the
  // window is built; with it on, the window is expected to show a weights table.
  shell->kept.AdvancedGeneration = true;
  run.Settings.AdvancedGeneration = true;
  TFormGenerar window(*shell, run);
  ASSERT_NE(window.WeightsTable(), nullptr);
  const auto profiles = ShippedWeightProfiles();
  ExpectWeights(run.Settings.Weights, 50, 50, 50, 50, 50);
  auto* edit = window.findChild<QLineEdit*>("wwDBEditConfGen");
  EXPECT_EQ(edit->text().toStdString(), "Equilibrada: todas las condiciones pesan igual");
  // Moving to another row changes run.Settings at once, with no OK or Generar in between.
  window.findChild<QToolButton*>("NavNext")->click();
  ExpectWeights(run.Settings.Weights, 100, 40, 20, 20, 20);
  window.findChild<QToolButton*>("NavLast")->click();
  GenerationSettings read;
  // ReadOptions fills a fresh settings object, so the last profile's weights come from the window
  // and not from the run.
  window.ReadOptions(read);
  ExpectWeights(read.Weights, 100, 0, 0, 0, 0);
  window.findChild<QToolButton*>("NavPrior")->click();
  ExpectWeights(run.Settings.Weights, 30, 40, 20, 100, 80);
}

TEST_F(WeightsWindowTest, DialogEditsAddsAndDeletesProfiles) {
  dbf::Table& table = data->TablaConfGen;
  ASSERT_TRUE(table.Open());
  table.First();
  {
    // The dialog sits in its own scope, so it is destroyed before the table is checked below.
    TFormConfGenAv2 dialog(table, nullptr, &ui);
    auto* huecos = dialog.findChild<QSpinBox*>("wwDBSpinEdit1");
    EXPECT_EQ(huecos->maximum(), 100);
    EXPECT_EQ(huecos->value(), 50);
    huecos->setValue(75);
    dialog.findChild<QSpinBox*>("wwDBSpinEdit5")->setValue(5);  // PONDER
    dialog.Navigate(TFormConfGenAv2::Next);  // posts the edit
    dialog.Navigate(TFormConfGenAv2::InsertRow);
    auto* description = dialog.findChild<QLineEdit*>("wwDBEdit1");
    description->setText(QStringLiteral("Nueva"));
    // setText does not emit textEdited in Qt, so the signal is sent by hand, as a user's typing
    // would send it.
    emit description->textEdited(description->text());
    dialog.findChild<QSpinBox*>("wwDBSpinEdit2")->setValue(9);
    dialog.BOKClick();
    EXPECT_EQ(dialog.result(), TFormConfGenAv2::OkResult);
  }
  // The count includes the row inserted above.
  EXPECT_EQ(table.RecordCount(), 6);
  table.First();
  ExpectWeights(WeightsOfCurrentRow(table), 75, 50, 50, 5, 50);
  table.Last();
  EXPECT_EQ(table.FieldByName("DESCRIP").AsString(), "Nueva");
  // Only PROHIB was set on the new row; the other weights read back as 0.
  ExpectWeights(WeightsOfCurrentRow(table), 0, 9, 0, 0, 0);

  // Deleting asks first; No keeps the row.
  TFormConfGenAv2 dialog(table, nullptr, &ui);
  // The answers are used in order: the first delete gets No and keeps the row, the second gets
  // Yes.
  ui.answers = {Answer::No, Answer::Yes};
  dialog.Navigate(TFormConfGenAv2::DeleteRow);
  EXPECT_EQ(table.RecordCount(), 6);
  dialog.Navigate(TFormConfGenAv2::DeleteRow);
  EXPECT_EQ(table.RecordCount(), 5);
  table.Close();
  // The edits are in the file.
  dbf::Table again(&data->Database, WeightsTableName);
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.RecordCount(), 5);
}

}  // namespace
}  // namespace vestrado::test
