#pragma once
// The page "Resumen de pref." of the data window: how many grids permit
// or forbid each half-hour, for the assignments, groups, teachers or rooms
// that four code filters choose ("*" and the other wildcards apply).

#include <QWidget>
#include <array>
#include <functional>
#include <string>

class QTableWidget;

namespace vestrado {

class LookupComboDlg;
class Model;
class UserInterface;

class TPrefSummaryPage : public QWidget {
  Q_OBJECT
 public:
  TPrefSummaryPage(Model& model, UserInterface& ui, QWidget* parent = nullptr);

  // The page shown: the lookups read "*" again.
  void TabResPrefShow();
  // Kind 1 assignments, 2 groups, 3 teachers, 4 rooms; 0 the kind chosen last.
  void BResPrefClick(int tag);
  QTableWidget* Grid() const { return grid_; }

  // The day names as the timetables show them.
  std::function<std::array<std::string, 7>()> DayNames;

 private:
  std::string Filter(const LookupComboDlg* lookup) const;
  Model& model_;
  UserInterface& ui_;
  QTableWidget* grid_ = nullptr;
  std::array<LookupComboDlg*, 4> lookups_{};  // subjects, groups, teachers, rooms
  int lastTag_ = 1;
};

}  // namespace vestrado
