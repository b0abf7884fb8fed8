#pragma once
// The ten options of the condition tree and how each child (choice) of an
// option maps to the values of GenerationSettings, in both directions: the
// tree checks the child that matches the current values when it is built,
// and the values of the first checked child are read back before each ring.
// Nodes are found by their data string, never by their translated caption.
// Texts are Windows-1252 bytes.

#include <optional>
#include <string_view>

#include "core/generation/GenerationSettings.h"

namespace vestrado {

enum class GenerationOption {
  Weighting,             // "Ponderación"
  Alternation,           // "Alternancia"
  Contiguity,            // "Contigüidad"
  Preferences,           // "Preferencias"
  Prohibitions,          // "Prohibiciones"
  ShowChanges,           // "Mostrar Cambios"
  HighWeightPlacement,   // "Asig. con ponderación alta"
  HalfHourSessions,      // "Sesiones en mitad de una hora"
  BuildingOnlyAtBreaks,  // "Cambio de edificio solo en cortes"
  TeacherMinSessions,    // "Mínimo de sesiones por profesor"
};

constexpr int GenerationOptionCount = 10;

struct OptionChild {
  std::string_view key;      // language key of the caption; empty: the layout's caption stays
  std::string_view spanish;  // caption when the key has no text
};

struct OptionDescription {
  GenerationOption option;
  std::string_view dataString;  // also the Spanish caption
  std::string_view captionKey;
  int childCount;
  OptionChild children[4];
};

// The ten options in tree order.
const OptionDescription& DescribeOption(GenerationOption option);
const OptionDescription& DescribeOption(int index);

// The option whose data string equals text without regard to case (ASCII
// letters and the accented letters of Windows-1252).
std::optional<GenerationOption> OptionByDataString(std::string_view text);

// Sets the values that child (0-based) of the option gives; movingMode: the
// run's mode word contains "Mover" (contiguity "Si" is then levels 1 and 2).
// A child outside the option's children changes nothing and gives false.
bool ApplyOptionChild(GenerationSettings& settings, GenerationOption option, int child, bool movingMode);

// The child to check for the current values.
int CheckedOptionChild(const GenerationSettings& settings, GenerationOption option);

// The image index of an option node whose child is checked.
int OptionImageIndex(GenerationOption option, int child);

}  // namespace vestrado
