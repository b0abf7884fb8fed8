/*
 * Picks the week in which to read a solution whose file records none, from the data's current week
 * and the model's EarlierWeek. If no recorded earlier week differs or no session is placed, the
 * current week is used when every session fits it; otherwise the file is refused with a message.
 * If the week changed, the sessions are checked against both weeks. Fitting both asks
 * Yes/No/Cancel, fitting one asks to confirm that one, and fitting neither refuses. An empty
 * optional means the file is not read.
 */
#include "core/files/SolutionUnrecordedWeek.h"

#include <algorithm>

#include "core/base/FileFailure.h"
#include "core/base/SafeFormat.h"
#include "core/files/SolutionWeek.h"

namespace vestrado {
namespace {

// Reads the language text for key, or fallback when there is none, and fills its %d and %s fields
// from args in order.
std::string Formatted(const UserInterface& ui, const char* key, const char* fallback,
                      std::initializer_list<FormatArg> args) {
  return SafeFormat(ui.LangText(key, fallback), fallback, args);
}

}  // namespace

std::optional<SolutionWeek> WeekForUnrecordedSolution(const Model& model, UserInterface& ui,
                                                      const std::vector<Session>& sessions, const std::string& path) {
  const SolutionWeek now = WeekOf(model);
  const int outsideNow = SessionsOutsideWeek(sessions, now);
  const SolutionWeek earlier = model.EarlierWeek;
  const bool anyPlaced = std::any_of(sessions.begin(), sessions.end(), [](const Session& s) { return s.Placed(); });
  // An earlier week that was never recorded counts as unchanged, so such a model goes down the
  // current-week path alone.
  const bool changed = earlier.Recorded() && !earlier.SameSlots(now);
  // Without a class placed the week changes nothing.
  if (!changed || !anyPlaced) {
    // A solution with no placed sessions always takes this return, since unplaced sessions fit
    // every week.
    if (outsideNow == 0) return now;
    static constexpr char misfit[] =
        "La soluci\xF3n no dice para qu\xE9 semana se hizo y %d de sus sesiones no caben en la semana de los datos "
        "(%s): no se puede saber en qu\xE9 d\xED" "a y hora va cada sesi\xF3n.";
    ui.Message(RefusedFileText(ui, path, Formatted(ui, "SSemanaNoSeSabe", misfit,
                                                   {static_cast<long long>(outsideNow), WeekText(ui, now)})),
               Caption::Attention, Buttons::Ok);
    return std::nullopt;
  }
  static constexpr char head[] =
      "La soluci\xF3n no dice para qu\xE9 semana se hizo y la semana de los datos ha cambiado: ten\xED" "an %s y "
      "ahora tienen %s. No se puede saber en qu\xE9 d\xED" "a y hora va cada sesi\xF3n.";
  // Starts with the path, so the refusal further down passes an empty path to RefusedFileText
  // rather than naming the file twice.
  const std::string said =
      path + "\n" + Formatted(ui, "SSemanaIncierta", head, {WeekText(ui, earlier), WeekText(ui, now)});
  const bool fitsEarlier = SessionsOutsideWeek(sessions, earlier) == 0;
  // Reuses the count from the start instead of checking the sessions against the current week
  // again.
  const bool fitsNow = outsideNow == 0;
  if (fitsEarlier && fitsNow) {
    static constexpr char both[] =
        "\xBFSe hizo para la semana de %s?\n(S\xED: cada sesi\xF3n conserva su d\xED" "a y su hora. No: se lee como "
        "hecha para la de %s. Cancelar: no se abre.)";
    const Answer answer = ui.Message(
        said + "\n\n" + Formatted(ui, "SSemanaCual", both, {WeekText(ui, earlier), WeekText(ui, now)}),
        Caption::Warning, Buttons::YesNoCancel);
    if (answer == Answer::Yes) return earlier;
    if (answer == Answer::No) return now;
    // Cancel, or any answer other than Yes and No, leaves the file unread.
    return std::nullopt;
  }
  if (fitsEarlier || fitsNow) {
    const SolutionWeek only = fitsEarlier ? earlier : now;
    static constexpr char one[] = "Sus sesiones solo caben en la semana de %s. \xBFLeerla como hecha para esa semana?";
    const Answer answer =
        ui.Message(said + "\n\n" + Formatted(ui, "SSemanaSoloUna", one, {WeekText(ui, only)}), Caption::Warning,
                   Buttons::YesNo);
    if (answer == Answer::Yes) return only;
    return std::nullopt;
  }
  ui.Message(RefusedFileText(ui, "", said + "\n" +
                                        ui.LangText("SSemanaNinguna", "Sus sesiones no caben en ninguna de las dos.")),
             Caption::Attention, Buttons::Ok);
  return std::nullopt;
}

}  // namespace vestrado
