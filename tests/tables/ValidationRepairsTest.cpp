// What the assignment check repairs in the model, and the messages taken
// from a language file through the safe formatter.
#include <gtest/gtest.h>

#include <map>

#include "core/base/FixedText.h"
#include "tests/tables/ValidationFixture.h"

namespace vestrado {
namespace {

// CheckAssignments is expected to trim record 0 to match record 1 and to clear bytes left behind a
// terminator. It should also raise HalfHourMode from 0 to 1 and set AssignmentCount to 6. That is
// one past record 5, the highest record in use; record 7 holds blanks only and does not count.
TEST(ValidationRepairs, CountCodesPaddingAndHalfHours) {
  test::ValidationFixture f;
  auto& b = f.school;
  b.Subject("MAT");
  b.Group("1A", "ESO", "1");
  b.Teacher("P1");
  b.Room("A1");
  // Each code and value here carries trailing blanks, so after the check record 0 must read
  // exactly like the unpadded record 1.
  b.Assign("MAT  ", "1A ", "P1 ", "A1 ", "3", "21 ");
  b.Assign("MAT", "1A", "P1", "A1", "3", "21");
  // Record 2 stays empty; record 5 is in use beyond the count; record 7
  // holds blanks only.
  Assignment& far = b.AssignmentRef(5);
  SetField(far.ASIG, "MAT");
  SetField(far.GRUP, "1A");
  SetField(far.NHORAS, "2\xBD");
  SetField(far.SESI, "2\xBD");
  far.SESI[4] = 'Z';  // left over behind the terminator
  far.NCON = 4;
  far.NCONFLEX = far.NIVELCON = static_cast<std::int16_t>(NoneIndex);
  SetField(far.SESICON, "2\xBD");
  far.SESICON[5] = 'Z';
  SetField(b.AssignmentRef(7).ASIG, "   ");
  // The count is set below record 5, which is in use, so the check has to raise it rather than
  // trust it.
  f.model.AssignmentCount = 3;
  f.model.HalfHourMode = 0;

  f.validation.CheckAssignments();
  EXPECT_EQ(f.model.AssignmentCount, 6);
  // Faults keeps only rows with LINEA >= 0 in table ASIG, so the header rows the check writes do
  // not count as faults.
  EXPECT_TRUE(f.Faults("ASIG").empty()) << test::Describe(f.Rows());
  const Assignment& first = b.AssignmentRef(0);
  EXPECT_EQ(FieldText(first.ASIG), "MAT");
  EXPECT_EQ(FieldText(first.GRUP), "1A");
  EXPECT_EQ(FieldText(first.PROF), "P1");
  EXPECT_EQ(FieldText(first.AULA), "A1");
  EXPECT_EQ(FieldText(first.SESI), "21");
  EXPECT_EQ(far.SESI[4], '\0');
  EXPECT_EQ(far.SESICON[5], '\0');
  EXPECT_EQ(f.model.HalfHourMode, 1);

  // Nothing in use: the count drops to 0.
  for (Assignment& a : f.model.Assignments) a.ASIG[0] = '\0';
  f.validation.CheckAssignments();
  // With no record in use the highest used index is missing, and the count falls to zero instead
  // of keeping 6.
  EXPECT_EQ(f.model.AssignmentCount, 0);
}

// Answers only keys of section "Otros". Any other section or unknown key returns false, which
// makes the caller fall back to its own default text.
class MapTexts : public TextSource {
 public:
  std::map<std::string, std::string, std::less<>> values;
  bool Find(std::string_view section, std::string_view key, std::string& value) const override {
    const auto it = values.find(key);
    if (section != "Otros" || it == values.end()) return false;
    value = it->second;
    return true;
  }
};

// A language text is used only when its placeholders match the values given. A %s where a number
// goes, or a text one placeholder short, makes the check use its built-in default, as the expected
// strings show.
TEST(ValidationTexts, LanguageTextsAreFormatsOnlyWhenTheyFit) {
  test::ValidationFixture f;
  MapTexts texts;
  texts.values = {{"SErrAsig", "IN SUBJECTS"},
                  {"SErrAsigDesc", "Unknown subject in line %d"},
                  {"SErrGrupDesc", "Unknown group %s"},  // wrong kind: the default is used
                  {"SErrNUsaConConF", "Connection %d used twice (line %d)"},
                  {"SErrNConFlexNoFlex", "Connection %d inside %d"}};  // one value short
  f.ui.SetTextSource(&texts);
  auto& b = f.school;
  b.Subject("MAT");
  b.Group("1A");
  b.Assign("FIS", "9Z", "", "", "2", "2");
  const int i = b.Assign("MAT", "1A", "", "", "2", "2");
  b.Connect(i, 3, "2");
  b.ConnectFlexible(i, 3, 1, "2");
  b.Connect(b.Assign("MAT", "1A", "", "", "2", "2"), 3, "2");
  f.validation.CheckAssignments();
  // The first row written is the section header, taken here from SErrAsig.
  EXPECT_EQ(f.Rows()[0].TEXTO, "IN SUBJECTS");
  EXPECT_EQ(f.Count({"Unknown subject in line 1", "ASIG", 0, 0}), 1) << test::Describe(f.Rows());
  EXPECT_EQ(f.Count({"Grupo desconocido en l\xEDnea n\xBA 1", "ASIG", 0, 1}), 1);
  EXPECT_EQ(f.Count({"Connection 3 used twice (line 2)", "ASIG", 1, 8}), 2);
  EXPECT_EQ(f.Count({"Conex. normal 3 usada dentro y fuera de conex. flexible 3. L\xEDnea n\xBA 2", "ASIG", 1, 8}), 2);
}

}  // namespace
}  // namespace vestrado
