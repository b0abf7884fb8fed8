// The timetables a school publishes: the example's single timetables of all
// groups, teachers and rooms and its three grid reports, printed from the
// solution window and saved from the preview in every format, are read back
// by independent readers (pdftotext, the csv module, an HTML parser,
// openpyxl, unrtf) and compared hour by hour with the timetable in memory:
// every hour holds every lesson placed there, each option of a connection
// included, and a free hour holds none. The same for a half-hour school.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/base/CodePage.h"
#include "core/base/FixedText.h"
#include "core/files/ConfigRecords.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"
#include "core/reports/ReportDocument.h"
#include "gui/printing/ReportExports.h"
#include "gui/printing/ReportPainter.h"
#include "tests/gui/PublishedExampleFixture.h"
#include "tests/support/ExternalReader.h"
#include "tests/support/HalfHourExample.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// The subject codes of the lessons of the entity that cover the hour (in
// half-hour mode, either half; a lesson over both halves once), found from
// the sessions themselves, not from the occupancy grids.
// The placed session i when it is a lesson of the entity; null otherwise.
const Session* LessonOf(const Model& model, int i, EntityKind kind, int entity) {
  const Session* s = model.SessionAt(i);
  if (s == nullptr || s->assignment < 0 || !s->Placed()) return nullptr;
  const int own = kind == EntityKind::Group     ? EffectiveGroup(*s)
                  : kind == EntityKind::Teacher ? EffectiveTeacher(*s)
                                                : EffectiveRoom(*s);
  return own == entity ? s : nullptr;
}

std::vector<std::string> LessonsAt(const Model& model, EntityKind kind, int entity, int day, int hour) {
  const int unit = model.HalfHourMode != 0 ? 1 : 2;
  const int first = day * model.SlotsPerDay() + 2 * hour;
  std::map<std::pair<int, int>, std::string> lessons;  // (ring, assignment) -> subject code
  std::vector<int> ring;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = LessonOf(model, i, kind, entity);
    if (s == nullptr || s->subject < 0 || s->subject >= model.SubjectNameCount) continue;
    if (s->startSlot + unit <= first || s->startSlot >= first + 2) continue;
    if (!CollectRing(model, i, ring)) continue;
    const int ringId = *std::min_element(ring.begin(), ring.end());
    lessons[{ringId, s->assignment}] = FieldText(model.SubjectNames[static_cast<std::size_t>(s->subject)].ABREV);
  }
  std::vector<std::string> codes;
  for (const auto& [key, code] : lessons) codes.push_back(code);
  std::sort(codes.begin(), codes.end());
  return codes;
}

// The assignments of the entity's lessons in half-hour `slot` of the day.
std::vector<int> AssignmentsAt(const Model& model, EntityKind kind, int entity, int day, int slot) {
  const int unit = model.HalfHourMode != 0 ? 1 : 2;
  const int week = day * model.SlotsPerDay() + slot;
  std::vector<int> found;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = LessonOf(model, i, kind, entity);
    if (s != nullptr && s->startSlot <= week && week < s->startSlot + unit) found.push_back(s->assignment);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The spans of the entity's lessons in the hour that start or end at half
// past, "(1\xBD-2\xBD)": a lesson runs on while the same assignments fill
// the next half-hour.
std::set<std::string> HalfPastSpans(const Model& model, EntityKind kind, int entity, int day, int hour) {
  std::set<std::string> spans;
  if (model.HalfHourMode == 0) return spans;
  const auto label = [](int slot) { return std::string(FieldText(DefaultSlotEntry(slot).Label)); };
  for (int k = 2 * hour; k < 2 * hour + 2; ++k) {
    const std::vector<int> here = AssignmentsAt(model, kind, entity, day, k);
    if (here.empty()) continue;
    int first = k;
    while (first > 0 && AssignmentsAt(model, kind, entity, day, first - 1) == here) --first;
    int end = k + 1;
    while (end < model.SlotsPerDay() && AssignmentsAt(model, kind, entity, day, end) == here) ++end;
    if (first % 2 != 0 || end % 2 != 0) spans.insert("(" + label(first) + "-" + label(end) + ")");
  }
  return spans;
}

bool Inside(const ReportRect& r, double x, double y) {
  return r.left <= x && x <= r.left + r.width && r.top <= y && y <= r.Bottom();
}

bool IsCellBox(const ReportItem& item) {
  return item.kind == ReportItem::Kind::Rectangle && item.brushColour == 0xFFFFFF && item.brushStyle == SolidBrush;
}

// Where a printed cell is: its page and the rectangles that cover it.
struct PrintedPlace {
  int page = -1;
  std::vector<ReportRect> boxes;
};
using PlaceKey = std::tuple<int, int, int>;  // timetable number, day, shown row

void AddBoxesAt(const ReportPage& page, double x, double y, PrintedPlace& place) {
  for (const ReportItem& item : page.items) {
    if (!IsCellBox(item) || !Inside(item.rect, x, y)) continue;
    const bool known = std::any_of(place.boxes.begin(), place.boxes.end(), [&](const ReportRect& r) {
      return r.left == item.rect.left && r.top == item.rect.top;
    });
    if (!known) place.boxes.push_back(item.rect);
  }
}

// The single-timetable report: each band starts with its number "Nº n",
// then its code, its name, the day headings and the hour headings.
std::map<PlaceKey, PrintedPlace> SinglePlaces(const ReportDocument& document, int days, int hours, bool halfMode) {
  std::map<PlaceKey, PrintedPlace> places;
  for (std::size_t p = 0; p < document.pages.size(); ++p) {
    const std::vector<ReportItem>& items = document.pages[p].items;
    for (std::size_t i = 0; i + 3 + days + hours <= items.size(); ++i) {
      if (items[i].kind != ReportItem::Kind::Text || items[i].text.rfind("N\xBA ", 0) != 0) continue;
      const int number = std::stoi(items[i].text.substr(3)) - 1;
      const ReportItem* dayHeads = &items[i + 3];
      const ReportItem* hourHeads = dayHeads + days;
      const double rowHeight = hours > 1 ? hourHeads[1].rect.top - hourHeads[0].rect.top : 40;
      for (int d = 0; d < days; ++d) {
        const double x = dayHeads[d].rect.left + dayHeads[d].rect.width / 2;
        for (int r = 0; r < hours; ++r) {
          PrintedPlace& place = places[{number, d, r}];
          place.page = static_cast<int>(p);
          const double top = hourHeads[r].rect.top;
          for (double f : halfMode ? std::vector<double>{0.25, 0.75} : std::vector<double>{0.5}) {
            AddBoxesAt(document.pages[p], x, top + f * rowHeight, place);
          }
        }
      }
    }
  }
  return places;
}

// The grid report: the page header names the columns (day headings above
// hour headings), each row starts with the timetable's name.
std::map<PlaceKey, PrintedPlace> GridPlaces(const ReportDocument& document, const std::vector<std::string>& dayNames,
                                            const std::vector<std::string>& hourLabels) {
  std::map<PlaceKey, PrintedPlace> places;
  int number = 0;
  std::pair<int, int> sliceStart{-1, -1};
  for (std::size_t p = 0; p < document.pages.size(); ++p) {
    const std::vector<ReportItem>& items = document.pages[p].items;
    std::vector<const ReportItem*> heads;
    for (const ReportItem& item : items) {
      if (item.kind == ReportItem::Kind::Text && item.opaque) heads.push_back(&item);
    }
    // The hour headings sit lowest in the header; the rows' names below them.
    double hourTop = -1;
    for (const ReportItem* h : heads) {
      const std::string text = h->text.substr(std::min<std::size_t>(1, h->text.size()));
      if (std::find(hourLabels.begin(), hourLabels.end(), text) != hourLabels.end()) {
        hourTop = hourTop < 0 ? h->rect.top : std::min(hourTop, h->rect.top);
      }
    }
    std::vector<std::pair<const ReportItem*, std::pair<int, int>>> columns;  // heading, (day, hour)
    std::vector<const ReportItem*> names;
    for (const ReportItem* h : heads) {
      if (h->rect.top > hourTop + 1) {
        names.push_back(h);
      } else if (std::abs(h->rect.top - hourTop) <= 1) {
        const std::string text = h->text.substr(1);
        int day = -1;
        for (const ReportItem* dayHead : heads) {
          if (dayHead->rect.top >= hourTop - 1 || dayHead->rect.left > h->rect.left + 1 ||
              h->rect.left > dayHead->rect.left + dayHead->rect.width + 4) {
            continue;
          }
          const auto found = std::find(dayNames.begin(), dayNames.end(), dayHead->text.substr(1));
          if (found != dayNames.end()) day = static_cast<int>(found - dayNames.begin());
        }
        const int hour = static_cast<int>(std::find(hourLabels.begin(), hourLabels.end(), text) - hourLabels.begin());
        columns.push_back({h, {day, hour}});
      }
    }
    if (columns.empty()) continue;
    if (columns[0].second != sliceStart) {
      sliceStart = columns[0].second;
      number = 0;
    }
    for (std::size_t n = 0; n < names.size(); ++n, ++number) {
      const double top = names[n]->rect.top;
      const double bottom = n + 1 < names.size() ? names[n + 1]->rect.top : document.PageHeight();
      for (const auto& [head, cell] : columns) {
        PrintedPlace& place = places[{number, cell.first, cell.second}];
        place.page = static_cast<int>(p);
        for (const ReportItem& item : items) {
          if (IsCellBox(item) && std::abs(item.rect.left - std::floor(head->rect.left)) < 1.5 &&
              item.rect.top >= top - 0.5 && item.rect.top < bottom - 0.5) {
            place.boxes.push_back(item.rect);
          }
        }
      }
    }
  }
  return places;
}

class PublishedTimetablesTest : public PublishedExampleTest {
 protected:
  // The half-hour school: the example switched to half hours, generated,
  // and some lessons moved to start at a half hour.
  TMarcoSoluc* OpenHalfHourExample() {
    TMainForm& window = StartForm();
    if (!MakeHalfHourExample(model) || MoveHalfAnHourEarlier(model, 12) <= 0) return nullptr;
    window.show();
    return window.NewSolutionFrame();
  }

  // Prints the page's timetables (every one of the kind) and saves the
  // preview's report in every format; the readers compare each file with
  // the timetable.
  // The report of the page's print command, the print selection answered
  // OK (with the subject list ticked on request).
  ReportDocument Print(TMarcoSoluc& frame, int page, ReportFonts& fonts, bool subjectList = false) {
    std::vector<ReportDocument> previews;
    form->SetPreviewRunner([&](const ReportDocument& document, const ReportFonts& shown) {
      previews.push_back(document);
      fonts = shown;
    });
    form->SetModalRunner([subjectList](QDialog& dialog) {
      if (auto* list = dialog.findChild<QCheckBox*>(QStringLiteral("CBListaProf"))) list->setChecked(subjectList);
      dialog.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
      return dialog.result();
    });
    frame.PageControl->setCurrentIndex(page);
    form->Action(QStringLiteral("MImprimir"))->trigger();
    EXPECT_EQ(previews.size(), 1u) << page;
    return previews.empty() ? ReportDocument{} : previews[0];
  }

  void PrintAndCompare(TMarcoSoluc& frame, int page) {
    ReportFonts fonts;
    const ReportDocument document = Print(frame, page, fonts);
    ASSERT_GE(document.rows.size(), 2u) << page;
    const bool grid = page >= 3;
    const EntityKind kind = page % 3 == 0 ? EntityKind::Teacher : page % 3 == 1 ? EntityKind::Group : EntityKind::Room;
    const int days = model.Days;
    const int hours = model.HoursPerDay;

    // The column headings of the exports: the days, or day and hour.
    std::vector<std::string> heading;
    std::vector<std::string> dayNames;
    std::vector<std::string> hourLabels;
    if (grid) {
      ASSERT_EQ(document.rows[0].size(), static_cast<std::size_t>(1 + days * hours));
      heading.assign(document.rows[0].begin() + 1, document.rows[0].end());
      for (int d = 0; d < days; ++d) {
        const std::string& first = heading[static_cast<std::size_t>(d * hours)];
        dayNames.push_back(first.substr(0, first.rfind(' ')));
      }
      for (int h = 0; h < hours; ++h) {
        const std::string& text = heading[static_cast<std::size_t>(h)];
        hourLabels.push_back(text.substr(text.rfind(' ') + 1));
      }
    } else {
      ASSERT_EQ(document.rows[1].size(), static_cast<std::size_t>(1 + days));
      heading.assign(document.rows[1].begin() + 1, document.rows[1].end());
    }
    const std::map<PlaceKey, PrintedPlace> places = grid ? GridPlaces(document, dayNames, hourLabels)
                                                         : SinglePlaces(document, days, hours, model.HalfHourMode != 0);

    const fs::path expected = folder.Path() / "esperado.txt";
    {
      std::ofstream out(expected, std::ios::binary);
      out << "report\t" << (grid ? "grid" : "single") << "\n";
      out << "days\t" << days << "\nhours\t" << hours << "\nheading";
      for (const std::string& h : heading) out << "\t" << Cp1252ToUtf8(h);
      out << "\ncodes\t";
      for (int s = 0; s < model.SubjectNameCount; ++s) out << FieldText(model.SubjectNames[static_cast<std::size_t>(s)].ABREV) << " ";
      out << "\n";
      int occupied = 0;
      int halfPast = 0;  // hours with a lesson that starts or ends at half past
      for (int e = 0; e < model.EntityCountOf(kind); ++e) {
        for (int d = 0; d < days; ++d) {
          for (int h = 0; h < hours; ++h) {
            const std::vector<std::string> lessons = LessonsAt(model, kind, e, d, h);
            occupied += lessons.empty() ? 0 : 1;
            const auto place = places.find({e, d, h});
            ASSERT_NE(place, places.end()) << page << " " << e << " " << d << " " << h;
            ASSERT_FALSE(place->second.boxes.empty()) << page << " " << e << " " << d << " " << h;
            out << "cell\t" << e << "\t" << d << "\t" << h << "\t";
            for (const std::string& l : lessons) out << l << " ";
            out << "\t" << place->second.page << "\t";
            for (const ReportRect& r : place->second.boxes) {
              out << r.left << "," << r.top << "," << r.left + r.width << "," << r.Bottom() << ";";
            }
            out << "\t";
            for (const std::string& span : HalfPastSpans(model, kind, e, d, h)) {
              out << Cp1252ToUtf8(span) << " ";
              ++halfPast;
            }
            out << "\n";
          }
        }
      }
      ASSERT_GT(occupied, 20) << page;
      // The half-hour school has lessons moved to start at half past.
      EXPECT_EQ(halfPast > 0, model.HalfHourMode != 0) << page;
    }
    const std::string cells = std::to_string(model.EntityCountOf(kind) * days * hours);
    struct Saved {
      ReportSaveFormat format;
      const char* reader;
      const char* name;
    };
    const Saved saves[] = {{ReportSaveFormat::Pdf, "pdf", "horario.pdf"},
                           {ReportSaveFormat::Text, "text-1252", "horario.txt"},
                           {ReportSaveFormat::TextUtf8, "text-utf8", "horario-utf8.txt"},
                           {ReportSaveFormat::Csv, "csv-1252", "horario.csv"},
                           {ReportSaveFormat::CsvUtf8, "csv-utf8", "horario-utf8.csv"},
                           {ReportSaveFormat::Html, "html-1252", "horario.html"},
                           {ReportSaveFormat::HtmlUtf8, "html-utf8", "horario-utf8.html"},
                           {ReportSaveFormat::Excel, "xlsx", "horario.xlsx"},
                           {ReportSaveFormat::Rtf, "rtf", "horario.rtf"}};
    const fs::path script = fs::path(VESTRADO_SOURCE_DIR) / "tests/scripts/timetable_exports.py";
    for (const Saved& save : saves) {
      const fs::path path = folder.Path() / save.name;
      ASSERT_TRUE(SaveReport(document, fonts, save.format, QString::fromStdString(path.string()), ui)) << save.name;
      std::string out;
      ASSERT_TRUE(RunReader(std::string(SystemPython) + " " + ShellQuoted(script) + " " + save.reader + " " +
                                ShellQuoted(path) + " " + ShellQuoted(expected),
                            out))
          << save.name;
      EXPECT_EQ(out.substr(0, out.find('\n')), cells + " 0") << "page " << page << ", " << save.name << ":\n" << out;
    }
  }

  // Copies all the groups' timetables to the clipboard from the Grupos page
  // and compares every hour of every group with the timetable in memory.
  void CopyAndCompare(TMarcoSoluc* frame, bool halfHours) {
    ASSERT_NE(frame, nullptr);
    form->SetModalRunner([](QDialog& dialog) {
      dialog.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
      return dialog.result();
    });
    frame->PageControl->setCurrentIndex(4);  // Grupos
    QApplication::clipboard()->clear();
    form->Action(QStringLiteral("SpeedButtonCopiaClip"))->trigger();
    const std::string text = Utf8ToCp1252(QApplication::clipboard()->text().toStdString());
    std::set<std::string> codes;
    for (int s = 0; s < model.SubjectNameCount; ++s) codes.insert(std::string(FieldText(model.SubjectNames[static_cast<std::size_t>(s)].ABREV)));
    const int columns = model.Days * model.HoursPerDay;
    struct Column {
      std::vector<std::string> lessons;  // the subject codes
      std::set<std::string> spans;       // "(1\xBD-2\xBD)"
    };
    std::vector<std::vector<Column>> copied;  // per group, per column
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
      if (fields.empty()) continue;
      if (!fields[0].empty()) copied.emplace_back(static_cast<std::size_t>(columns));
      ASSERT_FALSE(copied.empty());
      for (int j = 0; j < columns && j + 1 < static_cast<int>(fields.size()); ++j) {
        Column& column = copied.back()[static_cast<std::size_t>(j)];
        std::istringstream words(fields[static_cast<std::size_t>(j + 1)]);
        for (std::string word; words >> word;) {
          if (codes.count(word) != 0) column.lessons.push_back(word);
          if (word.front() == '(' && word.back() == ')') column.spans.insert(word);
        }
      }
    }
    ASSERT_EQ(copied.size(), static_cast<std::size_t>(model.GroupCount));
    int spans = 0;
    for (int g = 0; g < model.GroupCount; ++g) {
      for (int j = 0; j < columns; ++j) {
        Column& found = copied[static_cast<std::size_t>(g)][static_cast<std::size_t>(j)];
        const int day = j / model.HoursPerDay;
        const int hour = j % model.HoursPerDay;
        std::sort(found.lessons.begin(), found.lessons.end());
        std::vector<std::string> expected = LessonsAt(model, EntityKind::Group, g, day, hour);
        if (halfHours) {
          // Each half of the hour has its rows: a lesson over both shows twice.
          found.lessons.erase(std::unique(found.lessons.begin(), found.lessons.end()), found.lessons.end());
          expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        }
        EXPECT_EQ(found.lessons, expected) << "group " << g << " column " << j;
        EXPECT_EQ(found.spans, HalfPastSpans(model, EntityKind::Group, g, day, hour)) << "group " << g << " column " << j;
        spans += static_cast<int>(found.spans.size());
      }
    }
    // The half-hour school has lessons moved to start at half past.
    EXPECT_EQ(spans > 0, halfHours);
  }
};

TEST_F(PublishedTimetablesTest, EveryExportOfTheExampleHoldsEveryLessonInEveryHour) {
  TMarcoSoluc* frame = OpenExample();
  ASSERT_NE(frame, nullptr);
  for (int page = 0; page < 6; ++page) PrintAndCompare(*frame, page);
}

TEST_F(PublishedTimetablesTest, EveryExportOfAHalfHourSchoolHoldsEveryLessonInEveryHour) {
  TMarcoSoluc* frame = OpenHalfHourExample();
  ASSERT_NE(frame, nullptr);
  for (int page = 0; page < 6; ++page) PrintAndCompare(*frame, page);
}

// The copy of all the groups' timetables to the clipboard holds, hour by
// hour, every lesson of every group, each option of a connection included.
TEST_F(PublishedTimetablesTest, TheClipboardCopyHoldsEveryLessonInEveryHour) {
  CopyAndCompare(OpenExample(), false);
}

// In a half-hour school a lesson that starts or ends at half past carries
// its span on the clipboard, as in every export.
TEST_F(PublishedTimetablesTest, TheClipboardCopyOfAHalfHourSchoolCarriesTheHalfPastSpans) {
  CopyAndCompare(OpenHalfHourExample(), true);
}

// One timetable per sheet is a timetable for the wall: the week fills the
// sheet and its type grows with it, letters stay readable on a hatched fill
// (a plain band behind them), and the centre's name heads every sheet.
TEST_F(PublishedTimetablesTest, OneTimetablePerSheetFillsTheSheetReadablyUnderTheCentresName) {
  TMarcoSoluc* frame = OpenExample();
  ASSERT_NE(frame, nullptr);
  const std::string centre = "IES Ejemplo";
  SetCentreName(centre);
  // Every subject with a hatched fill, as a typed school's subjects get by default.
  std::set<std::string> codes;
  for (int s = 0; s < model.SubjectNameCount; ++s) {
    SubjectName& subject = model.SubjectNames[static_cast<std::size_t>(s)];
    subject.ESTILOFOND = FDiagonalBrush;
    subject.COLORFONDO = 0x808080;
    codes.insert(std::string(FieldText(subject.ABREV)));
  }
  std::vector<ReportDocument> previews;
  ReportFonts fonts;
  form->SetPreviewRunner([&](const ReportDocument& document, const ReportFonts& shown) {
    previews.push_back(document);
    fonts = shown;
  });
  form->SetModalRunner([](QDialog& dialog) {
    for (const char* flag : {"CBUnoSolo", "CBColor"}) dialog.findChild<QCheckBox*>(QString::fromLatin1(flag))->setChecked(true);
    dialog.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
    return dialog.result();
  });
  frame->PageControl->setCurrentIndex(1);  // Grupo
  form->Action(QStringLiteral("MImprimir"))->trigger();
  ASSERT_EQ(previews.size(), 1u);
  const ReportDocument& document = previews[0];
  ASSERT_EQ(document.pages.size(), static_cast<std::size_t>(model.GroupCount));
  EXPECT_EQ(document.paper, PaperSize::A4);
  EXPECT_FALSE(document.landscape);

  constexpr double MmPerPixel = 25.4 / 96;
  for (const ReportPage& page : document.pages) {
    // The week: the cells' outlines from the first to the last.
    double left = 1e9, top = 1e9, right = 0, bottom = 0;
    double type = 0;  // the points of the lessons' letters
    int letters = 0;
    bool centreShown = false;
    for (const ReportItem& item : page.items) {
      if (IsCellBox(item)) {
        left = std::min(left, item.rect.left);
        top = std::min(top, item.rect.top);
        right = std::max(right, item.rect.left + item.rect.width);
        bottom = std::max(bottom, item.rect.Bottom());
      }
      if (item.kind != ReportItem::Kind::Text) continue;
      centreShown = centreShown || item.text == centre;
      if (codes.count(item.text) == 0 || item.font < FirstElementFont || item.font >= HeaderLabelFont) continue;
      ++letters;
      type = fonts.fonts[static_cast<std::size_t>(item.font)].pixelSize() * item.textScale * 72 / 96;
      // A plain band behind the letters, no wider than they are.
      EXPECT_TRUE(item.opaque) << item.text;
      EXPECT_EQ(item.background, 0xFFFFFF) << item.text;
    }
    EXPECT_TRUE(centreShown);
    ASSERT_GT(letters, 10);
    const double width = (right - left) * MmPerPixel;
    const double height = (bottom - top) * MmPerPixel;
    // A4 portrait less its margins is 190 x 277 mm: the week fills it below
    // the page header and the band's titles, its 8-point type grows by the
    // sheet's width.
    EXPECT_GT(width, 170) << width << " x " << height << " mm";
    EXPECT_GT(height, 200) << width << " x " << height << " mm";
    EXPECT_GE(type, 11) << width << " x " << height << " mm";
  }
}

// A room's subject list under its timetable holds every lesson of the
// timetable, those whose assignment reaches the room through a pattern too.
TEST_F(PublishedTimetablesTest, ARoomsSubjectListHoldsEveryLessonOfItsTimetable) {
  TMarcoSoluc* frame = OpenExample();
  ASSERT_NE(frame, nullptr);
  ReportFonts fonts;
  const ReportDocument document = Print(*frame, 2, fonts, true);  // Aula
  for (const char* code : {"LB01", "LB03"}) {
    const int room = FindEntity(model, EntityKind::Room, code, -1);
    ASSERT_GE(room, 0) << code;
    // The lessons in the room's timetable: subject and group.
    std::set<std::string> lessons;
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session* s = model.SessionAt(i);
      if (s == nullptr || s->assignment < 0 || !s->Placed() || EffectiveRoom(*s) != room) continue;
      const Entity* group = IsEntityIndex(EffectiveGroup(*s)) ? model.EntityAt(EntityKind::Group, EffectiveGroup(*s)) : nullptr;
      lessons.insert(std::string(FieldText(model.SubjectNames[static_cast<std::size_t>(s->subject)].ABREV)) + "|" +
                     (group != nullptr ? std::string(FieldText(group->ABREV)) : std::string()));
    }
    ASSERT_GT(lessons.size(), 4u) << code;
    // The list: the four-column rows after the room's hour rows, up to the band's end.
    const auto band = std::find_if(document.rows.begin(), document.rows.end(),
                                   [&](const std::vector<std::string>& row) { return !row.empty() && row[0] == code; });
    ASSERT_NE(band, document.rows.end()) << code;
    std::set<std::string> listed;
    for (auto row = band + 2 + model.HoursPerDay; row != document.rows.end() && !row->empty(); ++row) {
      ASSERT_EQ(row->size(), 4u) << code;
      listed.insert((*row)[0] + "|" + (*row)[1]);
    }
    for (const std::string& lesson : lessons) EXPECT_EQ(listed.count(lesson), 1u) << code << " " << lesson;
  }
}

}  // namespace
}  // namespace vestrado::test
