/*
 * Converts between the model's Windows-1252 bytes and QString through UTF-8, and flags objects
 * with a boolean dynamic property.
 */
#include "gui/common/Text.h"

#include <QObject>
#include <QVariant>

#include "core/base/CodePage.h"

namespace vestrado {

QString FromAnsi(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToAnsi(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

namespace {
constexpr const char* RunTimeTextProperty = "vestradoRunTimeText";
}

void MarkRunTimeText(QObject& object) { object.setProperty(RunTimeTextProperty, true); }

// An unmarked object lacks the property: toBool gives false.
bool IsRunTimeText(const QObject& object) { return object.property(RunTimeTextProperty).toBool(); }

}  // namespace vestrado
