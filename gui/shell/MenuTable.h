#pragma once
// The designed menus and tool bars of the main window: names, captions
// (UTF-8, "&" marks the accelerator), shortcuts, help contexts, hints and the
// name of the handler that each item is bound to. The language file is keyed
// by the names.

#include <span>

namespace vestrado {

enum class MainMenuKind { Inicio, Datos };

struct MenuSpec {
  MainMenuKind bar;
  const char* parent;  // nullptr for a menu of the bar
  const char* name;
  const char* caption;
  int help;
  const char* hint;
};

struct ItemSpec {
  const char* menu;
  const char* name;
  const char* caption;
  const char* shortcut;  // portable key text, "" for none
  int help;
  const char* hint;
  const char* handler;
};

struct ButtonSpec {
  const char* bar;
  const char* name;
  const char* text;  // shown while the button has no glyph
  const char* hint;  // "short|long", or one text for both
  const char* handler;
};

std::span<const MenuSpec> MenuSpecs();
std::span<const ItemSpec> ItemSpecs();
std::span<const ButtonSpec> ButtonSpecs();

// The tool bars, in the order in which they stand.
inline constexpr const char* ToolBarNames[] = {"SpeedBarInicio", "SpeedBarDatos", "SpeedBarSoluc"};

}  // namespace vestrado
