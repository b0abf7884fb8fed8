/*
 * Scans the help folder's .html pages in name order and records, for each "ctx" anchor, the page
 * that declares it. Page and ContextPage turn file names and contexts into URLs.
 */
#include "gui/shell/HelpIndex.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vestrado {

HelpIndex::HelpIndex(const QString& folder) : folder_(folder) {
  // The anchor may be given as either an id or a name attribute.
  static const QRegularExpression anchor(QStringLiteral(R"re((?:id|name)\s*=\s*"ctx(\d+)")re"));
  const QDir dir(folder_);
  for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    // A page that cannot be opened is skipped; its contexts fall back to the contents page.
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto it = anchor.globalMatch(text); it.hasNext();) {
      const int context = it.next().captured(1).toInt();
      // emplace never overwrites, and pages are read in name order, so a context claimed twice
      // stays with the first file by name.
      contexts_.emplace(context, name);  // the first page that claims it
    }
  }
}

QUrl HelpIndex::Page(const QString& fileName) const {
  const QString path = QDir(folder_).filePath(fileName);
  // Resource paths such as ":/help/x.html" become "qrc:/help/x.html"; any other path becomes a
  // local-file URL.
  return path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
}

QUrl HelpIndex::ContextPage(int context) const {
  const auto it = contexts_.find(context);
  if (it == contexts_.end()) return Page(QString::fromLatin1(HelpContentsPage));
  QUrl url = Page(it->second);
  // For example, context 1043 leads to its page with the fragment "#ctx1043".
  url.setFragment(QStringLiteral("ctx%1").arg(context));
  return url;
}

}  // namespace vestrado
