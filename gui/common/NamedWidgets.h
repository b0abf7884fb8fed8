#pragma once
// Labels and buttons made with the object name by which the window's code,
// its translation and the tests find them.

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace vestrado {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent);
// A button that Return does not press unless it is the dialog's default.
QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent);

}  // namespace vestrado
