/*
 * Builds the notice for a report whose columns do not all fit its page, naming the narrowest wider
 * paper that would hold them, and the text of an empty list. Each candidate's width comes from a
 * default ReportDocument with only its paper and orientation set, so the suggestion follows the
 * same printable-width rule as the page. Texts come from the language file, with the Spanish as
 * fallback.
 */
#include "core/reports/PageFit.h"

#include "core/base/SafeFormat.h"

namespace vestrado {
namespace {

struct Paper {
  PaperSize size;
  bool landscape;
  const char* key;
  const char* name;
};

// The papers of the paper dialog, from the narrowest printable width.
constexpr Paper kPapers[] = {
    {PaperSize::A4, false, "SPapelA4", "A4"},
    {PaperSize::A4, true, "SPapelA4Apaisado", "A4 apaisado"},
    {PaperSize::A3, false, "SPapelA3", "A3"},
    {PaperSize::A3, true, "SPapelA3Apaisado", "A3 apaisado"},
};

// Every other field keeps its default, so PageWidth depends only on these two.
double WidthOf(const Paper& paper) {
  ReportDocument page;
  page.paper = paper.size;
  page.landscape = paper.landscape;
  return page.PageWidth();
}

}  // namespace

std::string ColumnsLeftOutNotice(const ReportDocument& document, int shown, int total, double neededWidth,
                                 const UserInterface& ui) {
  // Nothing is left out, so the notice is empty.
  if (shown >= total) return {};
  std::string notice =
      SafeFormat(ui.LangText("SColumnasFuera", "Se imprimen %d de %d columnas: las dem\xE1s no caben en la p\xE1gina."),
                 "Se imprimen %d de %d columnas: las dem\xE1s no caben en la p\xE1gina.",
                 {static_cast<long long>(shown), static_cast<long long>(total)});
  // The narrowest wider paper that holds them, with its twin of the same
  // width (A4 landscape and A3 portrait).
  const double current = document.PageWidth();
  std::string names;
  double found = 0;
  for (const Paper& paper : kPapers) {
    const double width = WidthOf(paper);
    // A paper is skipped when it is no wider than the current page or narrower than needed; after
    // the first match only papers of exactly its width are added. For example, A4 landscape and A3
    // portrait both give 277 mm, which is 1046 px, so both are named.
    if (width <= current || width < neededWidth || (found > 0 && width != found)) continue;
    const std::string name = ui.LangText(paper.key, paper.name);
    // A second match of the same width is joined to the first with the language file's word for
    // "or".
    names = found > 0 ? JoinTexts({names, " ", ui.LangText("SPapelO", "o"), " ", name}) : name;
    found = width;
  }
  if (found > 0) {
    return JoinTexts(
        {notice, " ", SafeFormat(ui.LangText("SCabenEn", "En %s caben todas."), "En %s caben todas.", {names})});
  }
  // No listed paper is both wider than the current page and wide enough.
  return JoinTexts({notice, " ", ui.LangText("SNoCabenEnA3", "Ni en A3 apaisado caben todas.")});
}

std::string EmptyListText(const UserInterface& ui) {
  // The literal is split so that the hex escape ends before the following 'a', which is itself a
  // hex digit.
  return ui.LangText("SListaVacia", "La lista est\xE1 vac\xED" "a.");
}

}  // namespace vestrado
