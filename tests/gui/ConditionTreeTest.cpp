// The condition tree: its layout files, the options shown for the current
// values and read back, and the switch between simple and advanced layouts.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTreeWidget>

#include "core/generation/GeneratorRun.h"
#include "gui/generation/ConditionTree.h"
#include "gui/generation/ConditionTreeLayout.h"
#include "gui/generation/TFormGenerar.h"
#include "tests/gui/GenerationFakes.h"

namespace vestrado::test {
namespace {

int CheckedChild(QTreeWidget& tree, GenerationOption option) {
  QTreeWidgetItem* item = FindOptionItem(tree, option);
  if (item == nullptr) return -2;
  for (int i = 0; i < item->childCount(); ++i) {
    if (item->child(i)->checkState(0) == Qt::Checked) return i;
  }
  return -1;
}

TEST(ConditionTreeLayout, ShippedLayoutsHoldTheirOptionsInOrder) {
  const std::filesystem::path resources = std::filesystem::path(VESTRADO_SOURCE_DIR) / "resources";
  std::vector<TreeLayoutNode> simple, advanced;
  std::string error;
  ASSERT_TRUE(LoadTreeLayout(resources, "NODOS1.TVW", simple, error)) << error;
  ASSERT_TRUE(LoadTreeLayout(resources, AdvancedTreeLayout, advanced, error)) << error;
  ASSERT_EQ(advanced.size(), 10u);
  ASSERT_EQ(simple.size(), 9u);  // no "Mostrar Cambios" without the advanced search
  for (int i = 0; i < GenerationOptionCount; ++i) {
    const OptionDescription& d = DescribeOption(i);
    EXPECT_EQ(advanced[static_cast<std::size_t>(i)].data, d.dataString);
    EXPECT_EQ(static_cast<int>(advanced[static_cast<std::size_t>(i)].children.size()), d.childCount);
  }
  EXPECT_EQ(advanced[6].children[2].image, 5);  // "Final" of the high-weight placement
}

TEST(ConditionTreeLayout, MalformedLinesAreRefused) {
  std::vector<TreeLayoutNode> nodes;
  std::string error;
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"; nada\r\n\r\nA|a|0\r\n\tNo|No|0\r\n", true},
      {"\tNo|No|0\n", false},      // a choice before any option
      {"A|a\n", false},            // two fields
      {"A|a|x\n", false},          // image not a number
      {"A|a|100\n", false},        // image too large
      {"A|a|1\n\t\tB|b|0\n", false},  // too deep
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseTreeLayout(c.text, nodes, error), c.ok) << c.text;
  }
  ASSERT_TRUE(ParseTreeLayout("A|a|1\n\tB|b|2|extra\n", nodes, error));
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].children[0].caption, "B");
  EXPECT_EQ(nodes[0].children[0].image, 2);
}

class ConditionTreeWindowTest : public GenerationTest {
 protected:
  QTreeWidget& Tree(TFormGenerar& w) { return *w.findChild<QTreeWidget*>("TreeCondiciones"); }
};

TEST_F(ConditionTreeWindowTest, TreeShowsTheValuesOfThePreviousRun) {
  MakeSessions(1);
  // After a moving run with contiguity "Si" (levels 1 and 2).
  shell->kept.ContigMin = 1;
  shell->kept.ContigMax = 2;
  shell->kept.HighWeightPlacement = 'F';
  shell->kept.Prohib = false;
  GeneratorRun run(shell->clock, shell->kept);
  run.BeginRun(GeneratorMode::PlaceAll, 0);
  TFormGenerar w(*shell, run);
  QTreeWidget& tree = Tree(w);
  EXPECT_EQ(CheckedChild(tree, GenerationOption::Contiguity), 1);
  EXPECT_EQ(CheckedChild(tree, GenerationOption::HighWeightPlacement), 2);
  EXPECT_EQ(FindOptionItem(tree, GenerationOption::HighWeightPlacement)->data(0, TreeImageRole).toInt(), 5);
  EXPECT_EQ(CheckedChild(tree, GenerationOption::Prohibitions), 0);
  EXPECT_EQ(CheckedChild(tree, GenerationOption::ShowChanges), -2);  // not in the simple layout
  // In a placing mode contiguity "Si" reads back as levels 0 and 2.
  GenerationSettings read = shell->kept;
  w.ReadOptions(read);
  EXPECT_EQ(read.ContigMin, 0);
  EXPECT_EQ(read.ContigMax, 2);
  EXPECT_FALSE(read.Prohib);
}

TEST_F(ConditionTreeWindowTest, CheckingAChoiceUnchecksItsSiblingsAndMissingOptionsKeepTheirValues) {
  MakeSessions(1);
  shell->kept.ShowChanges = true;  // but the simple layout has no such node
  GeneratorRun run(shell->clock, shell->kept);
  run.BeginRun(GeneratorMode::MoveMarked, 0);
  TFormGenerar w(*shell, run);
  QTreeWidget& tree = Tree(w);
  QTreeWidgetItem* contig = FindOptionItem(tree, GenerationOption::Contiguity);
  contig->child(1)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(CheckedChild(tree, GenerationOption::Contiguity), 1);
  EXPECT_EQ(contig->data(0, TreeImageRole).toInt(), 1);
  GenerationSettings read;
  read.ShowChanges = true;
  w.ReadOptions(read);
  EXPECT_EQ(read.ContigMin, 1);  // a moving mode
  EXPECT_EQ(read.ContigMax, 2);
  EXPECT_TRUE(read.ShowChanges);
  EXPECT_TRUE(read.AdvancedGeneration);  // showing changes needs the advanced search
  // Without half-hour mode no half-hour sessions, and the tree says so.
  QTreeWidgetItem* half = FindOptionItem(tree, GenerationOption::HalfHourSessions);
  half->child(1)->setCheckState(0, Qt::Checked);
  w.ReadOptions(read);
  EXPECT_FALSE(read.HalfHourSessions);
  EXPECT_EQ(CheckedChild(tree, GenerationOption::HalfHourSessions), 0);
}

TEST_F(ConditionTreeWindowTest, SwitchingToTheAdvancedLayoutKeepsTheChoicesMade) {
  MakeSessions(1);
  GeneratorRun run(shell->clock, shell->kept);
  run.BeginRun(GeneratorMode::PlaceAll, 0);
  TFormGenerar w(*shell, run);
  QTreeWidget& tree = Tree(w);
  FindOptionItem(tree, GenerationOption::Weighting)->child(2)->setCheckState(0, Qt::Checked);
  auto* advanced = w.findChild<QCheckBox*>("CBGenAvanzada");
  EXPECT_TRUE(w.findChild<QWidget*>("BConfGenAv")->isHidden());
  advanced->click();
  EXPECT_FALSE(w.findChild<QWidget*>("BConfGenAv")->isHidden());
  EXPECT_EQ(CheckedChild(tree, GenerationOption::Weighting), 2);
  EXPECT_EQ(CheckedChild(tree, GenerationOption::ShowChanges), 0);
  // Closing keeps every setting for the next window.
  w.done(TFormGenerar::ExitResult);
  EXPECT_TRUE(shell->kept.AdvancedGeneration);
  EXPECT_EQ(shell->kept.PondMin, 1);
  EXPECT_EQ(shell->kept.PondMax, 1);
}

TEST_F(ConditionTreeWindowTest, MissingLayoutIsReportedAndTheBuiltInTreeShown) {
  MakeSessions(1);
  std::filesystem::remove(folder.Path() / "nodos1.tvw");
  GeneratorRun run(shell->clock, shell->kept);
  run.BeginRun(GeneratorMode::PlaceAll, 0);
  TFormGenerar w(*shell, run);
  EXPECT_TRUE(ui.Showed("nodos1.tvw"));
  EXPECT_EQ(Tree(w).topLevelItemCount(), GenerationOptionCount);
  EXPECT_EQ(CheckedChild(Tree(w), GenerationOption::Prohibitions), 1);
}

}  // namespace
}  // namespace vestrado::test
