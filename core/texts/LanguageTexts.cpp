/*
 * Looks up run-time texts of the language file by key, falling back to their Spanish defaults, and
 * cuts each one to the room its destination has. The message-box captions go straight into the
 * user interface, while the day names and print titles are returned for the caller to keep.
 */
#include "core/texts/LanguageTexts.h"

namespace vestrado {

std::string LangTextCut(const UserInterface& ui, const LangKey& entry, std::size_t size) {
  std::string text = ui.LangText(entry.key, entry.spanishDefault);
  // The size counts a terminator, so the text keeps at most size minus one bytes: CaptionSize 50
  // allows 49. A size of zero leaves the text uncut.
  if (size > 0 && text.size() > size - 1) text.resize(size - 1);
  return text;
}

void LoadCaptionTexts(UserInterface& ui) {
  static constexpr LangKey captions[] = {
      LangEntry("SAtencion", "Atenci\xF3n"),
      LangEntry("SAdvertencia", "Advertencia"),
      LangEntry("SInformacion", "Informaci\xF3n"),
  };
  ui.SetCaptionText(Caption::Attention, LangTextCut(ui, captions[0], CaptionSize));
  ui.SetCaptionText(Caption::Warning, LangTextCut(ui, captions[1], CaptionSize));
  ui.SetCaptionText(Caption::Information, LangTextCut(ui, captions[2], CaptionSize));
}

std::array<std::string, 7> LoadDayNames(const UserInterface& ui) {
  static constexpr LangKey days[] = {
      LangEntry("SLunes", "Lunes"),         LangEntry("SMartes", "Martes"),
      LangEntry("SMiercoles", "Miercoles"), LangEntry("SJueves", "Jueves"),
      LangEntry("SViernes", "Viernes"),     LangEntry("SSabado", "Sabado"),
      LangEntry("SDomingo", "Domingo"),
  };
  std::array<std::string, 7> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = LangTextCut(ui, days[i], DayNameSize);
  return names;
}

std::array<std::string, 4> LoadPrintTitles(const UserInterface& ui) {
  static constexpr LangKey titles[] = {
      LangEntry("SHorario", "Horario"),
      LangEntry("SProfe", "Profesor"),
      LangEntry("SGrupo", "Grupo"),
      LangEntry("SAula", "Aula"),
  };
  std::array<std::string, 4> result;
  // The print titles share the day names' limit, so each keeps at most 20 characters.
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = LangTextCut(ui, titles[i], DayNameSize);
  return result;
}

}  // namespace vestrado
