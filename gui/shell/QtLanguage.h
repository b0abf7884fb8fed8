#pragma once
// Qt's own texts (standard buttons, file, print and font dialogs) in the
// language of the program's language file, from the translations that Qt
// ships (Debian: qt6-translations-l10n). Over them, the names of the keys in
// shortcuts as the keyboards print them ("Ctrl+X", where Qt's Spanish says
// "Control+X"), and the texts of the file dialog's type column that Qt's
// translations lack, taken from the dialog's own.

#include <QString>
#include <memory>
#include <string>

class QTranslator;

namespace vestrado {

// The Qt locale name of a language file's name ("Castellano" -> "es",
// "Catala" -> "ca", "English" -> "en"); empty when the language is unknown.
// Names are compared without case and without accents; a name that is
// itself a two-letter language code is taken as it is.
QString QtLocaleOfLanguage(const std::string& languageName);

// Installs Qt's translation for one language at a time into the application;
// the translation goes when the object goes or another language is used.
class QtLanguage {
 public:
  QtLanguage();
  ~QtLanguage();
  QtLanguage(const QtLanguage&) = delete;
  QtLanguage& operator=(const QtLanguage&) = delete;

  // Uses Qt's translation for the language file's name (Windows-1252).
  // Returns false when Qt has none (English and unknown languages keep Qt's
  // built-in English texts).
  bool Use(const std::string& languageName);
  // The locale whose translation is installed, empty for none.
  const QString& Locale() const { return locale_; }

 private:
  void Remove();

  std::unique_ptr<QTranslator> translator_;
  std::unique_ptr<QTranslator> amendments_;
  QString locale_;
};

}  // namespace vestrado
