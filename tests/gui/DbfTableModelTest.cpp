// The grid model over a table cursor, on the re-created working tables.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <memory>

#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

class DbfTableModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
    ASSERT_TRUE(dm.TablaNomAsg.Open());
    // Appended out of the order of N.
    for (auto [n, abrev] : {std::pair{30, "MAT"}, {10, "LEN"}, {20, "ING"}}) {
      ASSERT_TRUE(dm.TablaNomAsg.Append());
      dm.TablaNomAsg.FieldByName("N").SetAsInteger(n);
      dm.TablaNomAsg.FieldByName("ABREV").SetAsString(abrev);
      ASSERT_TRUE(dm.TablaNomAsg.Post());
    }
    model = std::make_unique<DbfTableModel>(dm.TablaNomAsg);
    tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  std::string Column(std::string_view field) const {
    std::string all;
    for (int r = 0; r < model->rowCount(); ++r) all += model->CellText(r, field) + " ";
    return all;
  }

  test::TempFolder dir;
  DataModule dm{dir.Path()};
  test::FakeUserInterface ui;
  std::unique_ptr<DbfTableModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DbfTableModelTest, RowsInIndexOrderColumnsFromTheDisplayFields) {
  EXPECT_EQ(Column("ABREV"), "LEN ING MAT ");
  // N, ABREV, ABREV8, NOMBRE, POND shown; the colour fields hidden.
  ASSERT_EQ(model->columnCount(), 5);
  EXPECT_EQ(model->FieldName(0), "N");
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Nº"));
  EXPECT_EQ(model->ColumnOf("COLORFONDO"), -1);
  model->SetHeading("NOMBRE", "Nombre~largo");
  EXPECT_EQ(model->headerData(model->ColumnOf("NOMBRE"), Qt::Horizontal).toString(), "Nombre\nlargo");

  // Another order of the cursor shows after a reload; a range narrows it.
  ASSERT_TRUE(dm.TablaNomAsg.SetIndexName("ABREV"));
  model->Reload();
  EXPECT_EQ(Column("ABREV"), "ING LEN MAT ");
  ASSERT_TRUE(dm.TablaNomAsg.SetRange({"J"}, {"Z"}));
  model->Reload();
  EXPECT_EQ(Column("ABREV"), "LEN MAT ");
}

TEST_F(DbfTableModelTest, EditPostsThroughTheCursorAndAnAbortCancels) {
  const QModelIndex nombre = model->index(1, model->ColumnOf("NOMBRE"));
  ASSERT_TRUE(model->setData(nombre, QString::fromUtf8("Inglés")));
  ASSERT_TRUE(dm.TablaNomAsgList.Open());
  ASSERT_TRUE(dm.TablaNomAsgList.FindKey({"ING"}));
  EXPECT_EQ(dm.TablaNomAsgList.FieldByName("NOMBRE").AsString(), "Ingl\xE9s");
  EXPECT_EQ(model->data(nombre).toString(), QString::fromUtf8("Inglés"));

  int posts = 0;
  dm.TablaNomAsg.BeforePost = [&](dbf::Table& t) {
    ++posts;
    t.Abort();
  };
  EXPECT_FALSE(model->setData(nombre, "Otro"));
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(dm.TablaNomAsg.State(), dbf::TableState::Browse);
  EXPECT_EQ(model->CellText(1, "NOMBRE"), "Ingl\xE9s");
  dm.TablaNomAsg.BeforePost = nullptr;

  // A change of the key moves the row to its place in the index once the
  // cursor leaves it; while it is edited it stays where it is shown.
  ASSERT_TRUE(model->setData(model->index(0, 0), 40));
  EXPECT_EQ(Column("ABREV"), "LEN ING MAT ");
  EXPECT_EQ(model->CurrentRow(), 0);
  ASSERT_TRUE(model->SetCurrentRow(1));
  EXPECT_EQ(Column("ABREV"), "ING MAT LEN ");
  EXPECT_EQ(model->CellText(model->CurrentRow(), "ABREV"), "ING");
}

TEST_F(DbfTableModelTest, InsertDeleteAndTheCurrentRow) {
  dm.TablaNomAsg.OnNewRecord = [](dbf::Table& t) {
    t.FieldByName("N").SetAsInteger(99);
    t.FieldByName("ABREV").SetAsString("NEW");
  };
  ASSERT_TRUE(model->AppendRow());
  EXPECT_EQ(Column("ABREV"), "LEN ING MAT NEW ");
  // Left as its defaults made it, the new row goes when the cursor moves on;
  // once something is typed into it, it stays.
  ASSERT_TRUE(model->SetCurrentRow(0));
  EXPECT_EQ(Column("ABREV"), "LEN ING MAT ");
  ASSERT_TRUE(model->AppendRow());
  ASSERT_TRUE(model->setData(model->index(3, model->ColumnOf("NOMBRE")), QStringLiteral("Nueva")));
  ASSERT_TRUE(model->SetCurrentRow(0));
  EXPECT_EQ(Column("ABREV"), "LEN ING MAT NEW ");
  EXPECT_EQ(dm.TablaNomAsg.RecordCount(), 4);

  ASSERT_TRUE(model->SetCurrentRow(1));
  EXPECT_EQ(dm.TablaNomAsg.FieldByName("ABREV").AsString(), "ING");
  EXPECT_EQ(model->CurrentRow(), 1);
  // Reading the rows again keeps the cursor where it was.
  model->Reload();
  EXPECT_EQ(dm.TablaNomAsg.FieldByName("ABREV").AsString(), "ING");

  ASSERT_TRUE(model->removeRows(1, 2));
  EXPECT_EQ(Column("ABREV"), "LEN NEW ");
  // A refused deletion leaves the row.
  dm.TablaNomAsg.BeforeDelete = [](dbf::Table& t) { t.Abort(); };
  EXPECT_FALSE(model->removeRows(0, 1));
  EXPECT_EQ(model->rowCount(), 2);
  // A refused new row leaves none behind.
  dm.TablaNomAsg.BeforePost = [](dbf::Table& t) { t.Abort(); };
  EXPECT_FALSE(model->insertRows(0, 1));
  EXPECT_EQ(dm.TablaNomAsg.RecordCount(), 2);

  // Rows posted through another cursor appear after a refresh.
  dm.TablaNomAsg.BeforePost = nullptr;
  ASSERT_TRUE(dm.TablaNomAsgList.Open());
  ASSERT_TRUE(dm.TablaNomAsgList.Append());
  dm.TablaNomAsgList.FieldByName("N").SetAsInteger(5);
  dm.TablaNomAsgList.FieldByName("ABREV").SetAsString("FIS");
  ASSERT_TRUE(dm.TablaNomAsgList.Post());
  model->Refresh();
  EXPECT_EQ(Column("ABREV"), "FIS LEN NEW ");
}

TEST_F(DbfTableModelTest, ReadOnlyFieldsColoursAndTheMarkedTitle) {
  model->SetReadOnlyFields({"ABREV"});
  const QModelIndex abrev = model->index(0, model->ColumnOf("ABREV"));
  EXPECT_FALSE(model->flags(abrev) & Qt::ItemIsEditable);
  EXPECT_FALSE(model->setData(abrev, "X"));
  EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);

  model->ColoursOf = [](const std::string& field, const std::string& text) -> std::optional<CellColours> {
    if (field == "ABREV" && text == "ING") return CellColours{Qt::yellow, Qt::blue};
    return std::nullopt;
  };
  EXPECT_EQ(model->data(model->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
  EXPECT_FALSE(model->data(model->index(0, 1), Qt::BackgroundRole).isValid());

  model->SetMarkedField("ABREV");
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
}

TEST(DbfTableModelClosed, AClosedCursorShowsNothing) {
  test::TempFolder dir;
  DataModule dm{dir.Path()};
  DbfTableModel model(dm.TablaAsig);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 0);
  EXPECT_FALSE(model.AppendRow());
}

}  // namespace
}  // namespace vestrado
