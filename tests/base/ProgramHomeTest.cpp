// The program folder is the user's own, chosen from the environment, and
// is given the shipped files it lacks without losing the user's own.
#include <gtest/gtest.h>

#include <cerrno>

#include "core/base/ProgramHome.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

TEST(ProgramHome, TheFolderComesFromTheEnvironmentNeverFromTheCurrentDirectory) {
  struct Case {
    ProgramHomeEnvironment env;
    const char* folder;
  };
  const Case cases[] = {
      {{"/datos/vestrado", "/xdg", "/home/ana"}, "/datos/vestrado"},
      {{"", "/xdg", "/home/ana"}, "/xdg/vestrado"},
      {{nullptr, nullptr, "/home/ana"}, "/home/ana/.local/share/vestrado"},
      {{nullptr, "", "/home/ana"}, "/home/ana/.local/share/vestrado"},
      {{nullptr, nullptr, nullptr}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveProgramFolder(c.env).string(), c.folder);
}

TEST(ProgramHome, MissingShippedFilesAreCopiedAndTheUsersOwnStay) {
  test::TempFolder shipped, home;
  shipped.Write("Castellano.IDI", "enviado");
  shipped.Write("confgen.DBF", "enviado");
  std::filesystem::create_directories(shipped / "plantillas");
  shipped.Write("plantillas/NomAsgpl.dbf", "plantilla");
  const auto folder = home / "vestrado";
  std::filesystem::create_directories(folder);
  home.Write("vestrado/Castellano.IDI", "propio");  // the user's own
  std::string failed;
  int error = 0;
  ASSERT_TRUE(PrepareProgramFolder(folder, shipped.Path(), failed, error)) << failed;
  EXPECT_EQ(test::ReadBytes(folder / "Castellano.IDI"), "propio");
  EXPECT_EQ(test::ReadBytes(folder / "confgen.DBF"), "enviado");
  EXPECT_EQ(test::ReadBytes(folder / "plantillas" / "NomAsgpl.dbf"), "plantilla");

  // A folder not there yet is made; one that cannot be made is said.
  ASSERT_TRUE(PrepareProgramFolder(home / "nueva" / "carpeta", shipped.Path(), failed, error)) << failed;
  EXPECT_EQ(test::ReadBytes(home / "nueva" / "carpeta" / "confgen.DBF"), "enviado");
  home.Write("fichero", "x");
  EXPECT_FALSE(PrepareProgramFolder(home / "fichero" / "dentro", shipped.Path(), failed, error));
  EXPECT_EQ(failed, (home / "fichero" / "dentro").string());
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_FALSE(PrepareProgramFolder({}, shipped.Path(), failed, error));
}

// Shipped files that may not be written (an installation made by root)
// become the user's own copies, which the program may change.
TEST(ProgramHome, CopiesMayBeWrittenByTheUser) {
  test::TempFolder shipped, home;
  shipped.Write("Castellano.IDI", "enviado");
  std::filesystem::permissions(shipped / "Castellano.IDI", std::filesystem::perms::owner_read);
  std::string failed;
  int error = 0;
  ASSERT_TRUE(PrepareProgramFolder(home / "vestrado", shipped.Path(), failed, error)) << failed;
  const auto perms = std::filesystem::status(home / "vestrado" / "Castellano.IDI").permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

}  // namespace
}  // namespace vestrado
