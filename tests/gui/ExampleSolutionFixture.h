#pragma once
// The example school and its shipped solution opened in the real main window
// with the shipped language file, the all-teachers view shown, and the
// user's ways to its cells: a session found by teacher, subject, group and
// day, a cell as a point of the grid, a drag from one cell to another.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "core/base/FixedText.h"
#include "core/model/Placement.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/FrameInput.h"

namespace vestrado::test {

class ExampleSolutionTest : public AppShellTest {
 protected:
  // Opens the example from the Archivos menu's commands; every dialog of the
  // frame goes to modal (its result is the dialog's result).
  // copyData clear: the test has written its own EJEMPLO.DAT.
  TMarcoSoluc& OpenExample(std::function<int(QDialog&)> modal, bool copyData = true) {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(VESTRADO_SOURCE_DIR) / "resources";
    fs::copy_file(resources / "Castellano.IDI", folder / "Castellano.IDI");
    if (copyData) fs::copy_file(resources / "examples/Ejemplo.DAT", folder / "EJEMPLO.DAT");
    fs::copy_file(resources / "examples/Ejemplo.R01", folder / "EJEMPLO.R01");
    TMainForm& window = StartForm();
    window.resize(1400, 900);
    window.show();
    dialogs.answers = {QString::fromStdString((folder / "EJEMPLO.DAT").string()),
                       QString::fromStdString((folder / "EJEMPLO.R01").string())};
    window.FileOpen();
    window.MAbrirSolClick();
    EXPECT_TRUE(model.SolutionExists);
    TMarcoSoluc* frame = window.findChild<TMarcoSoluc*>();
    EXPECT_NE(frame, nullptr);
    frame->PageControl->setCurrentIndex(3);  // all the teachers
    frame->ModalRunner = std::move(modal);
    QApplication::processEvents();
    return *frame;
  }

  std::string Code(EntityKind kind, int index) const {
    const Entity* e = IsEntityIndex(index) ? model.EntityAt(kind, index) : nullptr;
    return e != nullptr ? std::string(FieldText(e->ABREV)) : std::string();
  }

  // The placed session of that teacher, subject and group on that day.
  int FindSession(const char* teacher, const char* subject, const char* group, int day) const {
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session* s = model.SessionAt(i);
      if (s == nullptr || s->assignment < 0 || !s->Placed()) continue;
      if (s->subject < 0 || s->subject >= model.SubjectNameCount) continue;
      if (FieldText(model.SubjectNames[static_cast<std::size_t>(s->subject)].ABREV) != subject) continue;
      if (Code(EntityKind::Teacher, EffectiveTeacher(*s)) != teacher) continue;
      if (Code(EntityKind::Group, EffectiveGroup(*s)) != group) continue;
      if (RingStartSlot(model, i) / model.SlotsPerDay() == day) return i;
    }
    return -1;
  }

  int TeacherIndex(const char* code) const {
    for (int t = 0; t < model.TeacherCount; ++t) {
      if (Code(EntityKind::Teacher, t) == code) return t;
    }
    return -1;
  }

  QPoint Cell(TMarcoSoluc& frame, int teacher, int slot) { return CellPoint(frame, model, teacher, slot); }

  void Drag(TMarcoSoluc& frame, int teacher, int from, int to) { DragAlongRow(frame, model, teacher, from, to); }
};

}  // namespace vestrado::test
