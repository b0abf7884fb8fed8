# Precompiled headers: the library headers that most files of a group of
# targets include, parsed once for the group instead of once for each file.
# The Qt and GoogleTest headers take most of a window's or a test's compile
# time. The project's own headers stay out, so that editing one recompiles
# only the files that include it. A target takes another's precompiled
# header (REUSE_FROM) only where both compile with the same options.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, which shows a
# file that forgot an include.

set(VESTRADO_STD_HEADERS
    <algorithm> <array> <cstddef> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <optional>
    <set> <string> <string_view> <utility> <vector>)

set(VESTRADO_QT_HEADERS
    <QAbstractTableModel> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
    <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QMenu>
    <QPainter> <QPointer> <QPushButton> <QSpinBox> <QString> <QTabWidget> <QTableView> <QTableWidget>
    <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)

# vestrado_shared_precompiled_headers(HEADERS header... TARGETS target...)
# precompiles the headers once, for the first target, and gives the others
# that precompiled header. Each target compiles with the same options and
# definitions as the first.
function(vestrado_shared_precompiled_headers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "HEADERS;TARGETS")
  list(POP_FRONT arg_TARGETS owner)
  target_precompile_headers(${owner} PRIVATE ${arg_HEADERS})
  foreach(target IN LISTS arg_TARGETS)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()
