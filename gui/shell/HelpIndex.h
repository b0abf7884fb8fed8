#pragma once
// The user guide: HTML pages under the help folder (":/help", built from
// resources/help). A page declares the help contexts that it explains with
// anchors named "ctx" and the number (<a id="ctx1043"></a>), so the guide
// itself says where F1 leads; a context without an anchor leads to the
// contents page.

#include <QString>
#include <QUrl>
#include <map>

namespace vestrado {

// The pages that the help commands open.
inline constexpr const char* HelpContentsPage = "contenido.html";
inline constexpr const char* HelpHowToUsePage = "como-usar-la-ayuda.html";

class HelpIndex {
 public:
  // Reads the anchors of every page of the folder.
  explicit HelpIndex(const QString& folder = QStringLiteral(":/help"));

  const QString& Folder() const { return folder_; }
  // The page of a help file name ("contenido.html").
  QUrl Page(const QString& fileName) const;
  // The page and anchor of a help context; the contents page for a context
  // that no page explains (and for 0, no context).
  QUrl ContextPage(int context) const;
  bool HasContext(int context) const { return contexts_.count(context) != 0; }
  const std::map<int, QString>& Contexts() const { return contexts_; }

 private:
  QString folder_;
  std::map<int, QString> contexts_;  // context -> file name
};

}  // namespace vestrado
