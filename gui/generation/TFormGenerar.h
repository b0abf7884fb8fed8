#pragma once
// The generation window: the settings of the run (depth, time limit per
// ring, simple or advanced search, condition tree, weight profile), the
// buttons Generar, Parar, Saltar sesión and Salir, the progress labels, the
// two clocks and the one-second timer that applies the time limit and
// continues a run that halted on a ring it could not place. A run lives
// inside BGenerarClick; the window reacts during it only through the host's
// polls, and never starts a second run inside a running one.

#include <QDialog>
#include <QElapsedTimer>
#include <array>
#include <memory>
#include <string>

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "gui/generation/GenerationShell.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vestrado {

namespace dbf {
class Table;
}
class QtGenerationHost;

class TFormGenerar : public QDialog {
  Q_OBJECT
 public:
  // The run must outlive the window; its settings are shown at creation.
  TFormGenerar(GenerationShell& shell, GeneratorRun& run, QWidget* parent = nullptr);
  ~TFormGenerar() override;

  static constexpr int ExitResult = 2;

  GenerationShell& Shell() { return shell_; }
  GeneratorRun& Run() { return run_; }
  QtGenerationHost& Host() { return *host_; }
  // A run is under way inside BGenerarClick.
  bool RunActive() const { return running_; }
  // A run has begun and halted (a ring it could not place, Parar, Saltar):
  // it ends only through the window's commands.
  bool RunHalted() const;

  // Handlers.
  void BGenerarClick();
  void BPararClick();
  void BSigSesClick();
  void BSalirClick();
  void Timer1Timer();
  void CBGenAvanzadaClick();
  void BConfGenAvClick();
  void DataSourceConfGenDataChange();
  void TreeCondicionesToggleCheckbox(QTreeWidgetItem* item);
  // Weight profiles: first, prior, next, last.
  void MoveProfile(int how);

  // Loads the layout of the simple or advanced tree and shows the options.
  void BuildConditionsTree();
  // Reads the window's settings (depth, tree, time limit, advanced switch,
  // weights) into settings and applies the rules of the options.
  void ReadOptions(GenerationSettings& settings);
  // Shows the search memory and the clocks and lets the window react.
  void PumpMessages();

  // The host's side.
  void SetLabel(GenerationLabel label, const std::string& text);
  void ShowButtons(RunButtons buttons);
  // The run is over or was refused: the window closes (after the engine has
  // returned when a run is under way).
  void RequestClose();

  // The progress label of a kind (for tests).
  QLabel* Label(GenerationLabel label) const;
  dbf::Table* WeightsTable() const { return weights_; }

 public slots:
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  // Parar takes Generar's place as a run starts: the second click of a
  // double click on Generar lands on it and is no order to stop.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();
  void FormCreate();
  void FormClose();
  void ShowAdvancedControls(bool show);
  void ShowClocks();
  void ShowHaltNotice();
  // Salir, or closing the window, during a halt: the run ends as it would at
  // the end of the stack.
  void EndHaltedRun();

  GenerationShell& shell_;
  GeneratorRun& run_;
  std::unique_ptr<QtGenerationHost> host_;
  dbf::Table* weights_ = nullptr;
  bool running_ = false;
  QElapsedTimer generarClicked_;  // since the last mouse click on Generar
  bool closeRequested_ = false;
  bool formClosed_ = false;

  std::array<QLabel*, GenerationLabelCount> labels_{};
  QSlider* trackBarPotencia_ = nullptr;
  QSpinBox* edTiempoMaxSesion_ = nullptr;
  QTreeWidget* treeCondiciones_ = nullptr;
  QCheckBox* cbGenAvanzada_ = nullptr;
  QPushButton* bConfGenAv_ = nullptr;
  QLabel* lCombEncontradas_ = nullptr;
  QLineEdit* wwDBEditConfGen_ = nullptr;
  QWidget* wwDBNavigatorConfGen_ = nullptr;
  QPushButton* bGenerar_ = nullptr;
  QPushButton* bParar_ = nullptr;
  QPushButton* bSigSes_ = nullptr;
  QPushButton* bSalir_ = nullptr;
  QLabel* ovcClockTotal_ = nullptr;
  QLabel* ovcClockSesion_ = nullptr;
  QLabel* labPausa_ = nullptr;
  QTimer* timer1_ = nullptr;
};

}  // namespace vestrado
