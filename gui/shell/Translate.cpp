#include "gui/shell/Translate.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "core/texts/LanguageFile.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

struct CaptionedItem {
  std::string name;
  std::function<QString()> get;
  std::function<void(const QString&)> set;
  // Computed while the program runs: never set from the language file, and
  // written to one as an empty caption.
  bool runTime = false;
};

// A group box that holds radio buttons is a radio group; other group boxes
// are frames without a caption of their own in the language file.
bool IsRadioGroup(const QGroupBox& box) {
  return !box.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

// The tab widget whose page this widget is, or nothing.
QTabWidget* TabOwner(QWidget& page) {
  auto* stack = qobject_cast<QStackedWidget*>(page.parentWidget());
  if (stack == nullptr) return nullptr;
  auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
  return tabs != nullptr && tabs->indexOf(&page) >= 0 ? tabs : nullptr;
}

bool AddItem(QObject* object, std::vector<CaptionedItem>& items) {
  const std::string name = ToAnsi(object->objectName());
  if (name.empty() || name.starts_with("qt_")) return false;
  if (auto* label = qobject_cast<QLabel*>(object)) {
    items.push_back({name, [label] { return label->text(); }, [label](const QString& t) { label->setText(t); },
                     IsRunTimeText(*label)});
  } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
    // Tool-bar buttons, and the items of radio groups, keep their texts.
    if (qobject_cast<QToolButton*>(object) != nullptr || qobject_cast<QRadioButton*>(object) != nullptr) {
      return false;
    }
    items.push_back({name, [button] { return button->text(); }, [button](const QString& t) { button->setText(t); }});
  } else if (auto* box = qobject_cast<QGroupBox*>(object)) {
    if (!IsRadioGroup(*box)) return false;
    items.push_back({name, [box] { return box->title(); }, [box](const QString& t) { box->setTitle(t); }});
  } else if (auto* menu = qobject_cast<QMenu*>(object)) {
    items.push_back({name, [menu] { return menu->title(); }, [menu](const QString& t) { menu->setTitle(t); }});
  } else if (auto* action = qobject_cast<QAction*>(object)) {
    items.push_back({name, [action] { return action->text(); }, [action](const QString& t) { action->setText(t); }});
  } else if (auto* page = qobject_cast<QWidget*>(object)) {
    QTabWidget* tabs = TabOwner(*page);
    if (tabs == nullptr) return false;
    items.push_back({name, [tabs, page] { return tabs->tabText(tabs->indexOf(page)); },
                     [tabs, page](const QString& t) { tabs->setTabText(tabs->indexOf(page), t); }});
  } else {
    return false;
  }
  return true;
}

// The window itself first, then its named parts from the last to the first.
std::vector<CaptionedItem> CaptionedItems(QWidget& form) {
  std::vector<CaptionedItem> items;
  items.push_back({ToAnsi(form.objectName()), [&form] { return form.windowTitle(); },
                   [&form](const QString& t) { form.setWindowTitle(t); }});
  const QList<QObject*> children = form.findChildren<QObject*>();
  for (auto it = children.rbegin(); it != children.rend(); ++it) AddItem(*it, items);
  return items;
}

}  // namespace

std::string FormSection(const QWidget& form) { return LanguageSectionOf(ToAnsi(form.objectName())); }

void TranslateForm(QWidget& form, const TextSource& texts) {
  const std::string section = FormSection(form);
  for (const CaptionedItem& item : CaptionedItems(form)) {
    if (item.name.empty() || item.runTime) continue;
    std::string value;
    if (texts.Find(section, item.name, value)) item.set(FromAnsi(value));
  }
}

void TranslateForm(QWidget& form, const std::filesystem::path& languageFile) {
  LanguageFile file;
  file.Open(languageFile);
  TranslateForm(form, file);
}

std::vector<std::pair<std::string, std::string>> FormCaptions(QWidget& form) {
  std::vector<std::pair<std::string, std::string>> captions;
  for (const CaptionedItem& item : CaptionedItems(form)) {
    if (!item.name.empty()) captions.emplace_back(item.name, item.runTime ? std::string() : ToAnsi(item.get()));
  }
  return captions;
}

}  // namespace vestrado
