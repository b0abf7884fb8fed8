/*
 * Builds Qt's open and save dialogs from a request and the program's language texts, and converts
 * Windows filter strings into Qt name filters. SetLanguage stores a locale name and the label
 * texts. Run, shared by OpenFileName and SaveFileName, applies them to a non-native QFileDialog.
 * When a locale is set, Run also installs a FileColumns proxy so that the size, type and date
 * columns are written for that locale. Request fields left empty keep the dialog's defaults, and
 * the result is the first selected path, or an empty string on cancel.
 */
#include "gui/shell/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

#include "core/base/UserInterface.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

// The detail columns of the file dialog in the program's language: sizes in
// KB and MB with the language's decimal comma, dates as its locale writes
// them, and types as "Carpeta" and "Archivo DAT" from the dialog's own
// translation.
class FileColumns : public QIdentityProxyModel {
 public:
  FileColumns(const QLocale& locale, QObject* parent) : QIdentityProxyModel(parent), locale_(locale) {}

  // Only the display role of columns 1 to 3 (size, type, date) is rewritten. The name column,
  // every other role, and any source model that is not a QFileSystemModel pass through unchanged.
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || index.column() < 1 || index.column() > 3) {
      return QIdentityProxyModel::data(index, role);
    }
    // The index belongs to the proxy, so it must be mapped to the source model before the file it
    // shows can be looked up.
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
      case 1:
        if (info.isDir()) return QString();
        // Uses one decimal and the traditional units, which are powers of 1024 named KB and MB.
        // For example, 1536 bytes shows as "1,5 KB" under a locale with a decimal comma. Folders
        // show no size.
        return locale_.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
      case 2:
        // Uses the QFileDialog translation context, so the dialog's own translator supplies these
        // words. For example, "horario.dat" becomes "%1 File" with "DAT" put in.
        if (info.isDir()) return QFileDialog::tr("Folder");
        if (info.suffix().isEmpty()) return QFileDialog::tr("File");
        return QFileDialog::tr("%1 File").arg(info.suffix().toUpper());
      default:
        // The guard above leaves only column 3 (last modified) for this branch.
        return locale_.toString(info.lastModified(), QLocale::ShortFormat);
    }
  }

 private:
  QLocale locale_;
};

}  // namespace

FileDialogTexts FileDialogTextsOf(const UserInterface& ui) {
  // Each text is looked up by its key, with the Spanish wording as the fallback, and converted
  // from the ANSI encoding to QString.
  const auto text = [&ui](const char* key, const char* spanish) { return FromAnsi(ui.LangText(key, spanish)); };
  return {text("SDialogoBuscarEn", "Buscar en:"),
          text("SDialogoNombreArchivo", "Nombre del archivo:"),
          text("SDialogoTipoArchivo", "Tipo de archivo:"),
          text("SDialogoAbrir", "Abrir"),
          text("SDialogoSalvar", "Salvar"),
          text("SDialogoCancelar", "Cancelar")};
}

// Until this is called, texts_ and locale_ are empty, and the dialogs show Qt's own labels and
// columns.
void QtFileDialogs::SetLanguage(const QString& locale, const UserInterface& ui) {
  locale_ = locale;
  texts_ = FileDialogTextsOf(ui);
}

QString QtFileDialogs::Run(QWidget* parent, const FileDialogRequest& request, bool save) const {
  QFileDialog dialog(parent);
  // Qt's own widget is required: the label texts and the proxy model below have no effect on a
  // desktop dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Opening accepts only an existing file; saving accepts any typed name.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const std::pair<QFileDialog::DialogLabel, QString> labels[] = {{QFileDialog::LookIn, texts_.lookIn},
                                                                 {QFileDialog::FileName, texts_.fileName},
                                                                 {QFileDialog::FileType, texts_.fileType},
                                                                 {QFileDialog::Accept, save ? texts_.save : texts_.open},
                                                                 {QFileDialog::Reject, texts_.cancel}};
  for (const auto& [label, text] : labels) {
    // An empty text keeps Qt's default word for that label.
    if (!text.isEmpty()) dialog.setLabelText(label, text);
  }
  // The window title is the same word as the accept button, for example "Salvar" when saving.
  const QString& title = save ? texts_.save : texts_.open;
  if (!title.isEmpty()) dialog.setWindowTitle(title);
  if (!locale_.isEmpty()) {
    dialog.setLocale(QLocale(locale_));
    // The proxy is parented to the dialog, so it is deleted with it.
    dialog.setProxyModel(new FileColumns(QLocale(locale_), &dialog));
  }
  // Data files come from Windows in any letter case.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
  // When the conversion gives no filters, the dialog's default filter stays.
  const QStringList filters = QtNameFilters(request.windowsFilter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  // Cancelling, or accepting with nothing selected, gives an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString QtFileDialogs::OpenFileName(QWidget* parent, const FileDialogRequest& request) {
  return Run(parent, request, false);
}

QString QtFileDialogs::SaveFileName(QWidget* parent, const FileDialogRequest& request) {
  return Run(parent, request, true);
}

QStringList QtNameFilters(const QString& windowsFilter) {
  QStringList filters;
  const QStringList parts = windowsFilter.split(QLatin1Char('|'));
  // Steps by pairs; the condition skips an odd last part that has no pattern part after it.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    QStringList patterns;
    // Empty items between semicolons are skipped, so "*.dat;;" yields only "*.dat".
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) patterns << p.trimmed();
    // A pair whose pattern part holds no pattern is dropped entirely.
    if (patterns.isEmpty()) continue;
    const QString shown = patterns.join(QLatin1Char(' '));
    const QString tail = QStringLiteral("(") + shown + QStringLiteral(")");
    // "Datos (*.dat)" with pattern "*.dat" is kept as it is. An empty description gives just
    // "(*.dat)".
    if (description.endsWith(tail) || description.isEmpty()) {
      filters << (description.isEmpty() ? tail : description);
    } else {
      filters << description + QStringLiteral(" ") + tail;
    }
  }
  return filters;
}

}  // namespace vestrado
