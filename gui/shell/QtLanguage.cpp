#include "gui/shell/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <utility>

#include "gui/common/Text.h"

namespace vestrado {
namespace {

// Lower case without accents, so that "Català", "CATALA" and "catala" match.
QString Folded(const QString& name) {
  QString folded = name.normalized(QString::NormalizationForm_D).toLower();
  folded.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
  return folded.trimmed();
}

// Corrections laid over Qt's translation: searched first, and silent (a
// null text) where they have nothing to say.
class QtAmendments : public QTranslator {
 public:
  QtAmendments(const QTranslator& qt, QString locale) : qt_(qt), locale_(std::move(locale)) {}

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    const QLatin1String where(context);
    if (where == QLatin1String("QShortcut")) return KeyName(QLatin1String(source));
    // Qt's file-type texts moved to this context; its translations still
    // have them under the file dialog's.
    if (where == QLatin1String("QAbstractFileIconProvider")) {
      const QString text = qt_.translate("QFileDialog", source, nullptr, n);
      if (!text.isEmpty()) return text;
    }
    Q_UNUSED(disambiguation);
    return {};
  }

 private:
  // The key names of the keyboards sold with the language; "Ctrl" is
  // printed as such on all of them.
  QString KeyName(QLatin1String key) const {
    if (key == QLatin1String("Ctrl")) return key;
    if (locale_ == QLatin1String("es")) {
      static const std::pair<const char*, const char*> spanish[] = {
          {"Shift", "May\xC3\xBAs"}, {"Del", "Supr"}, {"Ins", "Insert"}};
      for (const auto& [name, printed] : spanish) {
        if (key == QLatin1String(name)) return QString::fromUtf8(printed);
      }
    }
    return {};
  }

  const QTranslator& qt_;
  QString locale_;
};

}  // namespace

QString QtLocaleOfLanguage(const std::string& languageName) {
  static const std::pair<const char*, const char*> names[] = {
      {"castellano", "es"}, {"espanol", "es"},  {"spanish", "es"},   {"catala", "ca"},     {"catalan", "ca"},
      {"valencia", "ca"},   {"valenciano", "ca"}, {"galego", "gl"},  {"gallego", "gl"},    {"euskera", "eu"},
      {"euskara", "eu"},    {"vasco", "eu"},    {"english", "en"},   {"ingles", "en"},     {"frances", "fr"},
      {"francais", "fr"},   {"french", "fr"},   {"aleman", "de"},    {"deutsch", "de"},    {"german", "de"},
      {"italiano", "it"},   {"italian", "it"},  {"portugues", "pt"}, {"portuguese", "pt"},
  };
  const QString folded = Folded(FromAnsi(languageName));
  for (const auto& [name, locale] : names) {
    if (folded == QLatin1String(name)) return QString::fromLatin1(locale);
  }
  if (folded.size() == 2 && folded.at(0).isLetter() && folded.at(1).isLetter()) return folded;
  return {};
}

QtLanguage::QtLanguage() = default;

QtLanguage::~QtLanguage() { Remove(); }

void QtLanguage::Remove() {
  if (QCoreApplication::instance() != nullptr) {
    if (amendments_) QCoreApplication::removeTranslator(amendments_.get());
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
  }
  amendments_.reset();
  translator_.reset();
  locale_.clear();
}

bool QtLanguage::Use(const std::string& languageName) {
  Remove();
  const QString locale = QtLocaleOfLanguage(languageName);
  if (locale.isEmpty() || locale == QLatin1String("en")) return false;
  auto translator = std::make_unique<QTranslator>();
  // "qt_xx" gathers the translations of Qt's modules for one language.
  if (!translator->load(QStringLiteral("qt_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  if (!QCoreApplication::installTranslator(translator.get())) return false;
  translator_ = std::move(translator);
  locale_ = locale;
  // Installed last, so asked first.
  amendments_ = std::make_unique<QtAmendments>(*translator_, locale_);
  QCoreApplication::installTranslator(amendments_.get());
  return true;
}

}  // namespace vestrado
