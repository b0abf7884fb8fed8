// The memos of the example school opened with its solution in the real main
// window: the data window's comment and condition text, the solution
// window's two comments. Keys and pastes come as the user gives them (keys
// on the memo, the clipboard and Ctrl+V), and the program's messages are
// real modal boxes shown through its own seam. What a memo cannot keep is
// refused before it goes in, the memo keeps what it showed, and the saved
// file holds exactly that and nothing else changed.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/files/Comments.h"
#include "core/files/DataFile.h"
#include "core/model/ConditionCodes.h"
#include "core/tables/UnreadConditions.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/MemoText.h"
#include "gui/common/QtUserInterface.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatos.h"
#include "tests/support/TempFolder.h"
#include "tests/gui/ExampleSolutionFixture.h"
#include "tests/gui/NextModal.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// Where a memo's text is kept once saved.
enum class Store { DataComment, TeacherConditions, SolutionComment, IndividualComment };

struct MemoCase {
  const char* name;
  Store store;
  std::size_t limit;
  bool breaksCountTwo;
  QString typed;    // a short text typed where the memo ends
  QString pasted;   // a short text pasted there
  QString filling;  // what fills the memo exactly after those two
};

class StoredMemosTest : public ExampleSolutionTest {
 protected:
  void SetUp() override {
    ExampleSolutionTest::SetUp();
    OpenExample([](QDialog&) { return 0; });
    // Every message is a real modal box of the program's own seam, closed
    // as the user closes it.
    ui.onMessage = [this](const ShownMessage& message) {
      OnNextModal<QMessageBox>([this](QMessageBox& box) {
        told.push_back(box.text());
        box.accept();
      });
      QtUserInterface real(form.get());
      real.Message(message.text, message.caption, message.buttons);
    };
    dataPath = folder / "EJEMPLO.DAT";
  }

  // The messages shown once the events of the step are over.
  std::vector<QString> Told() {
    QTest::qWait(50);
    std::vector<QString> shown;
    shown.swap(told);
    return shown;
  }

  TMarcoDatos& DataWindow() {
    form->Action(QStringLiteral("MMarcoDatos"))->trigger();
    QApplication::processEvents();
    return *form->MarcoDatos();
  }
  void DataPage(const char* name) {
    QTabWidget* tabs = DataWindow().PageControl();
    tabs->setCurrentWidget(tabs->findChild<QWidget*>(QString::fromLatin1(name)));
    QApplication::processEvents();
  }
  TMarcoSoluc& SolutionWindow() {
    TMarcoSoluc* frame = form->findChild<TMarcoSoluc*>();
    form->MdiArea()->setActiveSubWindow(frame);
    QApplication::processEvents();
    return *frame;
  }
  // The solution window's comments page, or another of its pages.
  void SolutionPage(bool comments) {
    TMarcoSoluc& frame = SolutionWindow();
    if (comments) {
      frame.PageControl->setCurrentWidget(frame.PageControl->findChild<QWidget*>(QStringLiteral("TabComent")));
    } else {
      frame.PageControl->setCurrentIndex(3);
    }
    QApplication::processEvents();
  }

  // The memo, shown and clicked into as the user reaches it.
  QPlainTextEdit* Reach(Store store) {
    QPlainTextEdit* memo = nullptr;
    switch (store) {
      case Store::DataComment:
        DataPage("TabComent");
        memo = DataWindow().findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
        break;
      case Store::TeacherConditions: {
        DataPage("TabProfes");
        DataGrid* teachers = DataWindow().Grid(QStringLiteral("DBGridProf"));
        teachers->setCurrentIndex(teachers->Model()->index(0, 1));
        teacherCode = teachers->Model()->CellText(0, "ABREV");
        QApplication::processEvents();
        memo = form->findChild<QPlainTextEdit*>(QStringLiteral("EditPref"));
        break;
      }
      case Store::SolutionComment:
      case Store::IndividualComment:
        SolutionPage(true);
        memo = SolutionWindow().findChild<QPlainTextEdit*>(
            QString::fromLatin1(store == Store::SolutionComment ? "MemoComent" : "MemoComentIndiv"));
        break;
    }
    EXPECT_TRUE(memo->isVisible());
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    return memo;
  }

  static void Type(QWidget* target, const QString& text) {
    for (QChar c : text) {
      const Qt::Key key = c == QLatin1Char('\n')  ? Qt::Key_Return
                          : c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode())
                                               : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, target, key, c == QLatin1Char('\n') ? QString() : QString(c),
                          Qt::NoModifier);
    }
  }
  static void Paste(QWidget* target, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  }

  // Saves what the memo holds as the user does: the data through the menu;
  // the solution's comments by leaving their page, the solution through the
  // menu. The file that keeps the memo's text is returned.
  fs::path Save(Store store) {
    switch (store) {
      case Store::DataComment:
      case Store::TeacherConditions:
        form->Action(QStringLiteral("MSalvarDatos"))->trigger();
        return dataPath;
      case Store::SolutionComment:
        SolutionPage(false);
        form->Action(QStringLiteral("MSalvarSol"))->trigger();
        return folder / "EJEMPLO.R01";
      case Store::IndividualComment:
        SolutionPage(false);
        return CommentsFilePath(dataPath.string());
    }
    return {};
  }

  // The file as it must be with the memo holding text: the data file as
  // first saved with only that field changed (written by the program's own
  // writer), the solution file with its last 1200 bytes, the comments file
  // with its one record.
  std::string Expected(Store store, const QString& text) {
    const std::string stored = StoredMemoBytes(text);
    switch (store) {
      case Store::DataComment:
      case Store::TeacherConditions: {
        Model expected;
        AllocateModel(expected);
        FakeUserInterface quiet;
        EXPECT_TRUE(ReadDataFile(expected, quiet, baseline.string()));
        if (store == Store::DataComment) {
          std::memset(expected.DataComment, 0, sizeof expected.DataComment);
          std::memcpy(expected.DataComment, stored.data(), stored.size());
        } else {
          bool found = false;
          for (int t = 0; t < expected.TeacherCount; ++t) {
            Entity* teacher = expected.EntityAt(EntityKind::Teacher, t);
            if (FieldText(teacher->ABREV) != teacherCode) continue;
            TextToCodes(expected, ToAnsi(text), teacher->PREF);
            found = true;
          }
          EXPECT_TRUE(found) << teacherCode;
        }
        const fs::path path = folder / "expected.dat";
        EXPECT_TRUE(WriteDataFile(expected, quiet, path.string()));
        return ReadBytes(path);
      }
      case Store::SolutionComment: {
        std::string bytes = ReadBytes(baseline);
        std::string comment(Model::CommentSize, '\0');
        comment.replace(0, stored.size(), stored);
        return bytes.replace(bytes.size() - Model::CommentSize, Model::CommentSize, comment);
      }
      case Store::IndividualComment: {
        std::string bytes = std::string(CommentsMagic) + ' ';
        std::string record(CommentRecordSize, '\0');
        record[0] = CommentKindOf(shownKind);
        const std::string code = Code(shownKind, shownTeacher);
        record.replace(1, code.size(), code);
        record.replace(6, stored.size(), stored);
        return bytes + record;
      }
    }
    return {};
  }

  // The file saved before any change, as the expected files' base.
  void SaveBaseline(Store store) {
    if (store == Store::IndividualComment) {
      // The comment is the shown timetable's.
      shownKind = SolutionWindow().ShownEntities;
      shownTeacher = SolutionWindow().ShownEntity;
      return;
    }
    const fs::path saved = Save(store);
    baseline = folder / "baseline.bin";
    fs::copy_file(saved, baseline, fs::copy_options::overwrite_existing);
  }

  fs::path dataPath;
  fs::path baseline;
  std::string teacherCode;
  EntityKind shownKind = EntityKind::Teacher;
  int shownTeacher = 0;
  std::vector<QString> told;
};

// Two files' bytes, with the first place where they differ.
::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return ::testing::AssertionFailure() << "sizes " << expected.size() << " and " << actual.size()
                                       << ", first difference at byte " << at;
}

bool Says(const std::vector<QString>& told, const std::string& text) {
  return told.size() == 1 && told[0] == FromAnsi(text);
}

// The example's comment with a line typed at its end, then a paste of 1,300
// characters: the paste is refused before it goes in (no watcher of the
// memo ever sees it), the program's box says why, and the memo keeps the
// line. Leaving a memo while Qt is still inside the paste ended the program.
TEST_F(StoredMemosTest, APasteTooLongForACommentIsRefusedBeforeItGoesIn) {
  for (Store store : {Store::DataComment, Store::SolutionComment, Store::IndividualComment}) {
    SCOPED_TRACE(static_cast<int>(store));
    SaveBaseline(store);
    QPlainTextEdit* memo = Reach(store);
    const std::size_t limit = store == Store::IndividualComment ? 300 : 1190;
    std::size_t longest = 0;
    const auto watch = QObject::connect(memo, &QPlainTextEdit::textChanged, [&] {
      longest = std::max(longest, StoredMemoBytes(memo->toPlainText()).size());
    });
    QTest::keyClick(memo, Qt::Key_Return);
    Type(memo, QStringLiteral("Guardias de recreo"));
    const QString kept = memo->toPlainText();
    Paste(memo, QString(1300, QLatin1Char('p')));
    EXPECT_TRUE(Says(Told(), MemoLimitMessage(ui, limit)));
    EXPECT_LE(longest, limit);
    EXPECT_EQ(memo->toPlainText(), kept);
    QObject::disconnect(watch);
    // The typing before the paste can still be undone.
    EXPECT_TRUE(memo->document()->isUndoAvailable());
    EXPECT_TRUE(SameBytes(Expected(store, kept), ReadBytes(Save(store))));
  }
}

// Each memo through the user's ways with it, saved after every step: what
// fits is kept, a key or paste past the memo's room or a character the
// files cannot hold is refused with the data window's words and the memo
// keeps what it had, and Escape changes nothing.
TEST_F(StoredMemosTest, EveryMemoKeepsWhatItShowsThroughKeysAndPastes) {
  const MemoCase cases[] = {
      {"data comment", Store::DataComment, 1190, true, QStringLiteral("Nota del centro"),
       QStringLiteral(" Hola\nadi\u00F3s"), {}},
      {"solution comment", Store::SolutionComment, 1190, true, QStringLiteral("Nota del centro"),
       QStringLiteral(" Hola\nadi\u00F3s"), {}},
      {"individual comment", Store::IndividualComment, 300, true, QStringLiteral("Tutor de 1A"),
       QStringLiteral("\nHola"), {}},
  };
  for (const MemoCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveBaseline(c.store);
    auto size = [&c](const QString& text) {
      return c.breaksCountTwo ? StoredMemoBytes(text).size() : static_cast<std::size_t>(text.size());
    };
    const std::string wide =
        c.breaksCountTwo ? MemoLimitMessage(ui, c.limit) : WidthMessage(ui, static_cast<int>(c.limit));
    // One step of the user's: what the memo showed before it, with the text
    // added when the step is taken, or as it was when it is refused with the
    // message; then the saved file.
    auto step = [&](const char* what, const std::function<void(QPlainTextEdit*)>& act, const QString& added,
                    const std::string& message) {
      SCOPED_TRACE(what);
      QPlainTextEdit* memo = Reach(c.store);
      const QString expected = (what == std::string("emptied") ? QString() : memo->toPlainText()) +
                               (message.empty() ? added : QString());
      act(memo);
      const std::vector<QString> messages = Told();
      if (message.empty()) {
        EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
      } else {
        EXPECT_TRUE(Says(messages, message)) << (messages.empty() ? std::string() : messages[0].toStdString());
      }
      EXPECT_EQ(memo->toPlainText(), expected);
      EXPECT_TRUE(SameBytes(Expected(c.store, expected), ReadBytes(Save(c.store))));
      return memo->toPlainText();
    };
    step("emptied", [](QPlainTextEdit* m) {
      QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(m, Qt::Key_Delete);
    }, {}, {});
    step("a value that fits", [&](QPlainTextEdit* m) { Type(m, c.typed); }, c.typed, {});
    const QString before = step("a short paste", [&](QPlainTextEdit* m) { Paste(m, c.pasted); }, c.pasted, {});
    step("a character the files cannot hold, typed", [](QPlainTextEdit* m) { Type(m, QStringLiteral("\u0151")); }, {},
         UnstorableMessage(ui, QStringLiteral("\u0151"), 0));
    step("and pasted", [](QPlainTextEdit* m) { Paste(m, QStringLiteral(" \u2713 hecho")); }, {},
         UnstorableMessage(ui, QStringLiteral(" \u2713"), 1));
    const std::size_t room = c.limit - size(before);
    const QString filling = c.filling.isEmpty() ? QString(static_cast<int>(room), QLatin1Char('f')) : c.filling;
    ASSERT_EQ(size(filling), room);
    step("a paste past the width", [&](QPlainTextEdit* m) { Paste(m, filling + QLatin1Char('f')); }, {}, wide);
    step("a paste that fills it", [&](QPlainTextEdit* m) { Paste(m, filling); }, filling, {});
    step("a key past the width", [](QPlainTextEdit* m) { Type(m, QStringLiteral("k")); }, {}, wide);
    step("a refused key, then Escape", [](QPlainTextEdit* m) {
      Type(m, QStringLiteral("z"));
      QTest::keyClick(m, Qt::Key_Escape);
    }, {}, wide);
  }
}

// A teacher's condition text through the same steps, saved after each: what
// is read is kept as conditions and shown as typed; an item not understood
// is named and kept as typed until the user corrects it, each save asking
// first (Sí: the file holds the items before it); a key or paste past the
// text's room or a character the files cannot hold is refused, and Escape
// changes nothing.
TEST_F(StoredMemosTest, TheConditionTextKeepsWhatItShowsAndAnItemNotUnderstood) {
  const Store store = Store::TeacherConditions;
  SaveBaseline(store);
  const std::string wide = WidthMessage(ui, ConditionTextLimit);
  // The text read so far, as the file keeps it.
  QString read;
  // The step, then the save; the words of both, in any order.
  auto step = [&](const char* what, const std::function<void(QPlainTextEdit*)>& act, const QString& shown,
                  std::vector<std::string> messages) {
    SCOPED_TRACE(what);
    QPlainTextEdit* memo = Reach(store);
    act(memo);
    EXPECT_EQ(memo->toPlainText(), shown);
    EXPECT_TRUE(SameBytes(Expected(store, read), ReadBytes(Save(store))));
    EXPECT_EQ(memo->toPlainText(), shown) << "shown as typed after the save";
    std::vector<std::string> told;
    for (const QString& m : Told()) told.push_back(ToAnsi(m));
    std::sort(told.begin(), told.end());
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(told, messages);
  };
  step("emptied", [](QPlainTextEdit* m) {
    QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m, Qt::Key_Delete);
  }, {}, {});
  read = QStringLiteral("Lx(1,2)");
  step("a value that fits", [](QPlainTextEdit* m) { Type(m, QStringLiteral("Lx(1,2)")); }, read, {});
  read = QStringLiteral("Lx(1,2)\nMz(3,4)");
  step("a short paste", [](QPlainTextEdit* m) { Paste(m, QStringLiteral("\nMz(3,4)")); }, read, {});
  step("a character the files cannot hold, typed", [](QPlainTextEdit* m) { Type(m, QStringLiteral("\u0151")); }, read,
       {UnstorableMessage(ui, QStringLiteral("\u0151"), 0)});
  step("and pasted", [](QPlainTextEdit* m) { Paste(m, QStringLiteral("\n\u2713")); }, read,
       {UnstorableMessage(ui, QStringLiteral("\n\u2713"), 1)});
  const int room = ConditionTextLimit - static_cast<int>(read.size());
  step("a paste past the width", [&](QPlainTextEdit* m) { Paste(m, QString(room + 1, QLatin1Char('f'))); }, read,
       {wide});
  // An item not understood, and blanks after it up to the text's room.
  const QString unread = QStringLiteral("\nMq(3,4)").leftJustified(room);
  const std::string named =
      "No se entiende la condici\xF3n Mq(3,4): ni ella ni las que la siguen se aplican mientras no se corrija.";
  const std::string asked = UnreadConditionQuestion(ui, UnreadCondition{teacherCode, "Mq(3,4)"});
  step("an item not understood fills it", [&](QPlainTextEdit* m) { Paste(m, unread); }, read + unread,
       {named, asked});
  step("a key past the width", [](QPlainTextEdit* m) { Type(m, QStringLiteral("k")); }, read + unread, {wide, asked});
  step("a refused key, then Escape", [](QPlainTextEdit* m) {
    Type(m, QStringLiteral("z"));
    QTest::keyClick(m, Qt::Key_Escape);
  }, read + unread, {wide, asked});
  read = QStringLiteral("Lx(1,2)\nMz(3,4)\nJz(5,6)");
  step("corrected", [](QPlainTextEdit* m) {
    QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
    Paste(m, QStringLiteral("Lx(1,2)\nMz(3,4)\nJz(5,6)"));
  }, read, {});
}

}  // namespace
}  // namespace vestrado::test
