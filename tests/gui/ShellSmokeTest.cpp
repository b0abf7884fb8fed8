/*
 * Two smoke checks. The first starts the main window with the stock ShellServices, checks its
 * title and MDI area, and closes it through the event loop. The second checks that number
 * formatting ignores the user's locale.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTimer>
#include <clocale>
#include <cstdio>

#include "core/model/Model.h"
#include "gui/shell/Application.h"
#include "gui/shell/MainForm.h"
#include "tests/support/FakeUserInterface.h"

namespace vestrado {
namespace {

TEST(ShellSmoke, MainWindowStartsAndCloses) {
  EXPECT_EQ(QApplication::applicationName(), QString::fromUtf8("Vestrado. Generador de horarios "));
  Model model;
  test::FakeUserInterface ui;
  ShellServices services;
  TMainForm form(model, ui, services);
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vestrado"));
  EXPECT_NE(form.findChild<QMdiArea*>(), nullptr);
  // The close is queued, so it runs only when events are processed, as it would inside a running
  // application.
  QTimer::singleShot(0, &form, &QWidget::close);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
}

TEST(ShellSmoke, NumbersIgnoreTheUserLocale) {
  char text[16];
  std::snprintf(text, sizeof text, "%1.1f", 3.5);
  EXPECT_STREQ(text, "3.5");
  // The "3.5" above holds only because LC_NUMERIC is "C"; under a comma-decimal locale snprintf
  // would print "3,5".
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
}  // namespace vestrado
