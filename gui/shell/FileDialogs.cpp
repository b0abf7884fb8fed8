#include "gui/shell/FileDialogs.h"

#include <QFileDialog>

namespace vestrado {
namespace {

QString RunDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Data files come from Windows in any letter case.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
  const QStringList filters = QtNameFilters(request.windowsFilter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString QtFileDialogs::OpenFileName(QWidget* parent, const FileDialogRequest& request) {
  return RunDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::SaveFileName(QWidget* parent, const FileDialogRequest& request) {
  return RunDialog(parent, request, QFileDialog::AcceptSave);
}

QStringList QtNameFilters(const QString& windowsFilter) {
  QStringList filters;
  const QStringList parts = windowsFilter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) patterns << p.trimmed();
    if (patterns.isEmpty()) continue;
    const QString shown = patterns.join(QLatin1Char(' '));
    const QString tail = QStringLiteral("(") + shown + QStringLiteral(")");
    if (description.endsWith(tail) || description.isEmpty()) {
      filters << (description.isEmpty() ? tail : description);
    } else {
      filters << description + QStringLiteral(" ") + tail;
    }
  }
  return filters;
}

}  // namespace vestrado
