// The template tables that ship with the program: readable, one template
// "general" beside the base tables, and every subject of a level named.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/tables/TemplateFolders.h"
#include "core/tables/WizardGroup.h"
#include "tests/tables/TablesFixture.h"

namespace vestrado {
namespace {

class ShippedTemplates : public test::TablesFixture {};

TEST_F(ShippedTemplates, OpenAndGiveEveryLevelNamedSubjects) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "plantillas", TemplatesRoot(dir.Path()),
           fs::copy_options::recursive);
  EXPECT_EQ(ListTemplates(dir.Path()), std::vector<std::string>{"general"});
  GroupWizard wizard(dm);
  ASSERT_TRUE(wizard.SelectTemplate("general"));
  wizard.Start();
  int levels = 0;
  for (bool more = dm.TablaNivCurPl.First(); more && !dm.TablaNivCurPl.Eof(); more = dm.TablaNivCurPl.Next()) {
    ++levels;
    const std::string nivcur = wizard.CurrentNivCur();
    SCOPED_TRACE(nivcur);
    EXPECT_EQ(nivcur, wizard.CurrentLevel() + wizard.CurrentCourse());
    wizard.GroupAbbrev = GroupAbbreviation("", wizard.CurrentLevel(), wizard.CurrentCourse(), "A");
    wizard.GroupLevelCourse = nivcur;
    wizard.LoadGroupSubjects();
    EXPECT_GT(dm.TablaAsigTemp.RecordCount(), 4);
    EXPECT_FALSE(wizard.Optional[0].code.empty());
    for (const OptionalSubject& s : wizard.Optional) {
      if (!s.code.empty()) {
        EXPECT_FALSE(s.name.empty()) << s.code;
      }
    }
  }
  EXPECT_EQ(levels, 4);
  // The base tables are the same as the general template's.
  for (const char* table : {"NomAsgpl.dbf", "NivCurPl.dbf", "AsigCurPl.DBF"}) {
    EXPECT_TRUE(fs::exists(TemplatesRoot(dir.Path()) / table)) << table;
  }
}

}  // namespace
}  // namespace vestrado
