/*
 * Holds the table of the ten condition-tree options and converts a checked child to
 * GenerationSettings values and back. DescribeOption indexes the table by the enum's value, and
 * OptionByDataString finds a row by its data string without regard to case. ApplyOptionChild
 * writes the levels a child gives, and CheckedOptionChild maps the same levels back to that child,
 * so the two must change together. ApplyOptionRules clamps and couples the values after they are
 * read.
 */
#include "core/generation/GenerationOptions.h"

#include <array>
#include <cstddef>

namespace vestrado {

namespace {

// The children shared by the yes/no/required options: a language key and its Spanish caption.
constexpr OptionChild kNo{"SNo", "No"};
constexpr OptionChild kYes{"SSi", "Si"};
constexpr OptionChild kRequired{"SObl", "Obligatoria"};

// Rows must follow GenerationOption's order, because DescribeOption indexes by the enum's value.
// childCount says how many of the four child slots are used.
const std::array<OptionDescription, GenerationOptionCount> kOptions = {{
    {GenerationOption::Weighting, "Ponderaci\xF3n", "SGenParPonder", 3, {kNo, kYes, kRequired}},
    // The layout file's captions stay for the children of this option.
    {GenerationOption::Alternation, "Alternancia", "SGenParAltern", 3,
     {{"", "No"}, {"", "Si"}, {"", "Obligatoria"}}},
    {GenerationOption::Contiguity, "Contig\xFC" "idad", "SGenParContig", 3, {kNo, kYes, kRequired}},
    {GenerationOption::Preferences, "Preferencias", "SGenParPrefer", 3, {kNo, kYes, kRequired}},
    {GenerationOption::Prohibitions, "Prohibiciones", "SGenParProhib", 2, {kNo, kYes}},
    {GenerationOption::ShowChanges, "Mostrar Cambios", "SGenParMostrCamb", 2, {kNo, kYes}},
    {GenerationOption::HighWeightPlacement, "Asig. con ponderaci\xF3n alta", "SGenParAsigPondeAlta", 4,
     {{"", "??"}, {"SPrincipio", "Principio"}, {"SFinal", "Final"}, {"SAlternas", "Alternas"}}},
    {GenerationOption::HalfHourSessions, "Sesiones en mitad de una hora", "SGenParSesionMitadHora", 2,
     {kNo, kYes}},
    {GenerationOption::BuildingOnlyAtBreaks, "Cambio de edificio solo en cortes", "SGenParCambioEdifCortes",
     2, {kNo, kYes}},
    {GenerationOption::TeacherMinSessions, "M\xEDnimo de sesiones por profesor", "SGenMinSesProf", 2,
     {kNo, kYes}},
}};

// Lowercases ASCII capitals and the Windows-1252 capitals 0xC0 to 0xDE, each of which lies 0x20
// below its small letter. 0xD7 is left out because it is not a letter.
unsigned char Lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  return c;
}

// The comparison goes byte by byte, so strings of different lengths never match.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower1252(static_cast<unsigned char>(a[i])) != Lower1252(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Values are narrowed to int8; the callers pass only 0 to 2.
void SetLevels(std::int8_t& low, std::int8_t& high, int lowValue, int highValue) {
  low = static_cast<std::int8_t>(lowValue);
  high = static_cast<std::int8_t>(highValue);
}

}  // namespace

const OptionDescription& DescribeOption(GenerationOption option) {
  return kOptions[static_cast<std::size_t>(option)];
}

const OptionDescription& DescribeOption(int index) {
  // An index out of range falls back to the first option instead of reading past the table.
  if (index < 0 || index >= GenerationOptionCount) index = 0;
  return kOptions[static_cast<std::size_t>(index)];
}

std::optional<GenerationOption> OptionByDataString(std::string_view text) {
  for (const auto& d : kOptions) {
    if (EqualNoCase(d.dataString, text)) return d.option;
  }
  return std::nullopt;
}

bool ApplyOptionChild(GenerationSettings& s, GenerationOption option, int child, bool movingMode) {
  // The range check comes first, so "?PFA"[child] below reads at most index 3.
  if (child < 0 || child >= DescribeOption(option).childCount) return false;
  switch (option) {
    case GenerationOption::Weighting:
      // Child 0 gives levels 0 and 0, child 1 gives 0 and 1, and child 2 (required) gives 1 and 1.
      SetLevels(s.PondMin, s.PondMax, child == 2 ? 1 : 0, child == 0 ? 0 : 1);
      break;
    case GenerationOption::Alternation:
      // Alternation's maximum is 2, so its children give 0 and 0, 0 and 2, or 1 and 2.
      SetLevels(s.AlterMin, s.AlterMax, child == 2 ? 1 : 0, child == 0 ? 0 : 2);
      break;
    case GenerationOption::Contiguity:
      if (child == 0) SetLevels(s.ContigMin, s.ContigMax, 0, 0);
      // "Si" raises the minimum to 1 only in moving mode; otherwise it gives levels 0 and 2.
      if (child == 1) SetLevels(s.ContigMin, s.ContigMax, movingMode ? 1 : 0, 2);
      if (child == 2) SetLevels(s.ContigMin, s.ContigMax, 2, 2);
      break;
    case GenerationOption::Preferences:
      SetLevels(s.PreferMin, s.PreferMax, child == 2 ? 1 : 0, child == 0 ? 0 : 1);
      break;
    case GenerationOption::Prohibitions: s.Prohib = child == 1; break;
    case GenerationOption::ShowChanges: s.ShowChanges = child == 1; break;
    case GenerationOption::HighWeightPlacement: s.HighWeightPlacement = "?PFA"[child]; break;
    case GenerationOption::HalfHourSessions: s.HalfHourSessions = child == 1; break;
    case GenerationOption::BuildingOnlyAtBreaks: s.BuildingOnlyAtBreaks = child == 1; break;
    case GenerationOption::TeacherMinSessions: s.TeacherMinSessions = child == 1; break;
  }
  return true;
}

int CheckedOptionChild(const GenerationSettings& s, GenerationOption option) {
  // Min plus Max is clamped to 0..2, so levels 1 and 1 read back as child 2, and 0 and 1 as child
  // 1.
  auto sumOf = [](int a, int b) {
    const int sum = a + b;
    return sum < 0 ? 0 : (sum > 2 ? 2 : sum);
  };
  switch (option) {
    case GenerationOption::Weighting: return sumOf(s.PondMin, s.PondMax);
    // The minimum is tested first. Contiguity 1 and 2, set by moving mode, reads back as child 1
    // because only a minimum of 2 means required.
    case GenerationOption::Alternation: return s.AlterMin >= 1 ? 2 : (s.AlterMax > 0 ? 1 : 0);
    case GenerationOption::Contiguity: return s.ContigMin >= 2 ? 2 : (s.ContigMax > 0 ? 1 : 0);
    case GenerationOption::Preferences: return sumOf(s.PreferMin, s.PreferMax);
    case GenerationOption::Prohibitions: return s.Prohib ? 1 : 0;
    case GenerationOption::ShowChanges: return s.ShowChanges ? 1 : 0;
    case GenerationOption::HighWeightPlacement:
      switch (s.HighWeightPlacement) {
        case 'P': return 1;
        case 'F': return 2;
        case 'A': return 3;
        default: return 0;
      }
    case GenerationOption::HalfHourSessions: return s.HalfHourSessions ? 1 : 0;
    case GenerationOption::BuildingOnlyAtBreaks: return s.BuildingOnlyAtBreaks ? 1 : 0;
    case GenerationOption::TeacherMinSessions: return s.TeacherMinSessions ? 1 : 0;
  }
  // Reached only for a value outside the enum.
  return 0;
}

int OptionImageIndex(GenerationOption option, int child) {
  // The placement option's images start at 3, after the yes/no/required images. For example, child
  // 2 ("Final") gives image 5.
  return option == GenerationOption::HighWeightPlacement ? 3 + child : child;
}

void ApplyOptionRules(GenerationSettings& s, bool reviewPassActive, int halfHourMode) {
  // The review pass forces depth 1 before the clamps, which then keep it.
  if (reviewPassActive) s.SearchPower = 1;
  if (s.SearchPower < MinSearchPower) s.SearchPower = MinSearchPower;
  if (s.SearchPower > MaxSearchPower) s.SearchPower = MaxSearchPower;
  if (s.MaxSessionMinutes < 0) s.MaxSessionMinutes = 0;
  if (s.MaxSessionMinutes > MaxSessionMinutesLimit) s.MaxSessionMinutes = MaxSessionMinutesLimit;
  if (halfHourMode == 0) s.HalfHourSessions = false;
  // Show changes can switch the advanced search on but never switches it off.
  if (s.ShowChanges) s.AdvancedGeneration = true;
}

}  // namespace vestrado
