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
  if (translator_ && QCoreApplication::instance() != nullptr) {
    QCoreApplication::removeTranslator(translator_.get());
  }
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
  return true;
}

}  // namespace vestrado
