/*
 * Checks the fixed-size configuration image, where EncodeConfiguration lays every setting at a set
 * byte offset after a 20-byte header. DecodeConfiguration reads the image back and bounds what it
 * finds, and the program and data configuration files are written and read through these two. The
 * helpers read little-endian 16-bit values and patch doubles into an encoded image, so that
 * damaged or out-of-range values can be fed to the decoder. Other tests cover what each read
 * leaves in a Configuration when the file is missing, foreign or short. They also cover how
 * settings move between a Configuration and the Model.
 */
#include "core/files/ConfigFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

std::string AsString(const std::vector<unsigned char>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Reads a little-endian signed 16-bit value: bytes 0x05 0x00 give 5, and bytes 0xFF 0xFF give -1
// through the int16_t cast.
int I16At(const std::string& b, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(b[offset]) |
                                   (static_cast<unsigned char>(b[offset + 1]) << 8));
}

// Writes the eight bytes of the double's bit pattern lowest first, the same byte order I16At
// reads.
void PutDoubleAt(std::string& b, std::size_t offset, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  for (int i = 0; i < 8; ++i) b[offset + i] = static_cast<char>(bits >> (8 * i));
}

// A configuration in which every group of settings differs from its defaults.
Configuration Unusual() {
  Configuration c;
  c.CellLayouts[3].LinesPerCell = 5;
  SetField(c.CellLayouts[3].ElementCodes[9], "NAI");
  c.CellLayouts[3].ElementRects[9] = {1, 2, 3, 4};
  // A reserved byte that no setting uses; it shows that opaque bytes are carried through reads and
  // writes.
  c.CellLayouts[3].Reserved[79] = 0xAB;
  c.CellLayouts[5].SelectedSession = 77;
  c.CellLayouts[5].RepeatInEveryCell = 1;
  c.CellLayoutFonts[2].ElementFonts[7] = FontRecord{0x123456, "Courier New", 11};
  c.BackupName = "COPIA";
  c.AutosaveInterval = 2.5;
  c.Days = 6;
  c.Breaks = {2, 4, 6, 0, 0, 0};
  c.DataFolder = "/datos/colegio/";
  c.PrintTitles[1] = "DOCENTE";
  c.LanguageName = "English";
  c.CurrentTemplate = "ESO";
  c.DayNames[2] = "MI\xC9RCOLES";
  SetField(c.SlotEntries[39].Label, "Cierre");
  c.DataFont = FontRecord{255, "Verdana", 12};
  c.AutoReorganise = false;
  c.DataFrameBounds = {1, 2, 300, 400};
  c.PreferenceWindowBounds = {5, 6, 7, 8};
  c.SolutionFrameState = WindowMinimized;
  c.DataFrameSplitters[5] = -3;
  c.TemplateSplitters[1] = 333;
  c.GenerationWeights.Alter = 99;
  return c;
}

TEST(ConfigFile, DefaultsLandAtTheirOffsets) {
  const std::string b = AsString(EncodeConfiguration(Configuration{}));
  // 12516 bytes is the whole image: the magic, then zero padding up to byte 20.
  ASSERT_EQ(b.size(), 12516u);
  EXPECT_EQ(b.substr(0, 20), std::string("QUIMAR-VG.00E\0\0\0\0\0\0\0", 20));
  EXPECT_EQ(b.substr(9764, 9), std::string("RESPALDO\0", 9));
  EXPECT_EQ(I16At(b, 10028), 5);   // days
  EXPECT_EQ(I16At(b, 10030), 6);   // hours per day
  EXPECT_EQ(I16At(b, 10044), 5);   // most hours of a teacher a day
  EXPECT_EQ(I16At(b, 10046), 2);   // fewest
  EXPECT_EQ(b.substr(10129 + 21, 9), std::string("PROFESOR\0", 9));
  EXPECT_EQ(b.substr(10213, 11), std::string("Castellano\0", 11));
  EXPECT_EQ(b.substr(10295 + 2 * 21, 10), std::string("MIERCOLES\0", 10));
  // Slot entry 0: 1, 1, 5, 01:00, 2, 60; slot entry 5: 3½, 03:30, 30.
  const std::size_t s0 = 10442;
  EXPECT_EQ(b.substr(s0, 2), std::string("1\0", 2));
  EXPECT_EQ(b.substr(s0 + 4, 2), std::string("1\0", 2));
  // A length byte precedes the start time text: 5 for "01:00".
  EXPECT_EQ(b[s0 + 25], 5);
  EXPECT_EQ(b.substr(s0 + 26, 6), std::string("01:00\0", 6));
  EXPECT_EQ(b[s0 + 36], 2);
  EXPECT_EQ(b.substr(s0 + 37, 3), std::string("60\0", 3));
  // Slot entries are 47 bytes apart, so entry 5 starts at 10442 + 235 = 10677.
  const std::size_t s5 = s0 + 5 * 47;
  // \xBD is the single-byte ½ sign, so "3½" is stored as two characters and a zero.
  EXPECT_EQ(b.substr(s5, 3), std::string("3\xBD\0", 3));
  EXPECT_EQ(b.substr(s5 + 4, 3), std::string("3\xBD\0", 3));
  EXPECT_EQ(b.substr(s5 + 26, 6), std::string("03:30\0", 6));
  EXPECT_EQ(b.substr(s5 + 37, 3), std::string("30\0", 3));
  EXPECT_EQ(b.substr(12322 + 4, 6), std::string("Arial\0", 6));  // data font
  EXPECT_EQ(I16At(b, 12434), 1);                                   // automatic reorganisation
  const int windowValues[16] = {1, 1, 450, 630, 630, 630, 666, 630, 0, 450, 540, 50, 20, 10, 5, 50};
  // Sixteen 16-bit window values follow one another from offset 12484.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(I16At(b, 12484 + 2 * i), windowValues[i]) << i;
}

TEST(ConfigFile, CellLayoutDefaultsFollowTheView) {
  const Configuration c;
  struct Expected {
    const char* codes[3];
    ElementRect rects[3];
    int width;
  };
  const ElementRect none{};
  const ElementRect second{48, 4, 88, 20};
  const Expected views[6] = {
      {{"As4", "Pr4", "."}, {{4, 4, 44, 20}, second, none}, 92},
      {{"As4", "Pr4", "."}, {{4, 4, 42, 20}, second, none}, 92},
      {{"As4", ".", "Gr"}, {{4, 4, 44, 20}, none, second}, 92},
      {{"As4", ".", "Gr"}, {{4, 4, 44, 20}, none, second}, 92},
      {{"As4", "Pr4", "Gr"}, {{4, 4, 44, 20}, second, {92, 4, 132, 20}}, 136},
      {{"As4", "Pr4", "Gr"}, {{4, 4, 44, 20}, second, {92, 4, 132, 20}}, 136},
  };
  for (int v = 0; v < 6; ++v) {
    const CellLayout& l = c.CellLayouts[v];
    for (int e = 0; e < 3; ++e) {
      EXPECT_EQ(FieldText(l.ElementCodes[e]), views[v].codes[e]) << v << " " << e;
      EXPECT_EQ(l.ElementRects[e], views[v].rects[e]) << v << " " << e;
    }
    EXPECT_EQ(FieldText(l.ElementCodes[9]), ".");
    EXPECT_EQ(l.CellWidth, views[v].width);
    EXPECT_EQ(l.LinesPerCell, 2);
    EXPECT_EQ(l.LastHour, 6);
  }
  CellLayout layout;
  // A layout set up on its own gets only the shared defaults, which place "Gr" in element 2, plus
  // the given last hour.
  DefaultCellLayout(layout, 9);
  EXPECT_EQ(layout.LastHour, 9);
  EXPECT_EQ(FieldText(layout.ElementCodes[2]), "Gr");  // the shared defaults alone
}

TEST(ConfigFile, WrittenAndReadBackIsByteIdentical) {
  test::TempFolder folder;
  const Configuration written = Unusual();
  ASSERT_TRUE(WriteProgramConfiguration(folder.Path(), written));
  const std::string file = test::ReadBytes(folder / "VESTRADO.CFG");
  ASSERT_EQ(file.size(), ConfigFileSize);

  Configuration read;
  ASSERT_EQ(ReadProgramConfiguration(folder.Path(), read), ConfigurationRead::Read);
  // Re-encoding what was read must give the very bytes on disk, so no field is lost or altered,
  // not even a reserved one.
  EXPECT_EQ(AsString(EncodeConfiguration(read)), file);
  EXPECT_EQ(read.LanguageName, "English");
  EXPECT_EQ(read.DataFolder, "/datos/colegio/");
  EXPECT_EQ(read.CellLayouts[3].Reserved[79], 0xAB);
  EXPECT_EQ(read.CellLayoutFonts[2].ElementFonts[7].Size, 11);
  EXPECT_EQ(read.GenerationWeights.Alter, 99);
  EXPECT_FALSE(read.AutoReorganise);
}

TEST(ConfigFile, MissingProgramConfigurationGivesTheDefaults) {
  test::TempFolder folder;
  Configuration c = Unusual();
  // A missing file resets the Configuration to its defaults, with the exceptions set in expected
  // below.
  EXPECT_EQ(ReadProgramConfiguration(folder.Path(), c), ConfigurationRead::Missing);
  Configuration expected;
  expected.CurrentTemplate = "ESO";  // never reset
  expected.DataFolder = DefaultDataFolder(folder.Path());
  // The reserved bytes and the selected session survive the reset as well.
  expected.CellLayouts[3].Reserved[79] = 0xAB;
  expected.CellLayouts[5].SelectedSession = 77;
  EXPECT_EQ(EncodeConfiguration(c), EncodeConfiguration(expected));
  EXPECT_EQ(c.DataFolder.back(), '/');
}

TEST(ConfigFile, UnrecognisedFilesAreLeftAloneAndTheDefaultsStay) {
  test::TempFolder folder;
  std::string foreign = AsString(EncodeConfiguration(Unusual()));
  // Changing one byte of the magic makes the file foreign.
  foreign[3] = 'X';
  const std::string cases[] = {
      foreign,
      AsString(EncodeConfiguration(Unusual())).substr(0, 10999),
      "",
  };
  for (const std::string& bytes : cases) {
    const auto path = folder.Write("VESTRADO.CFG", bytes);
    Configuration c = Unusual();
    EXPECT_EQ(ReadProgramConfiguration(folder.Path(), c), ConfigurationRead::NotRecognised);
    // The values from Unusual are replaced by the defaults, and the file itself stays in place.
    EXPECT_EQ(c.LanguageName, "Castellano");
    EXPECT_EQ(c.BackupName, "RESPALDO");
    EXPECT_EQ(c.GenerationWeights, ConfiguredWeights{});
    EXPECT_EQ(test::ReadBytes(path), bytes);  // not deleted
  }
}

TEST(ConfigFile, DataConfigurationKeepsLanguageFolderAndModelGrids) {
  test::TempFolder folder;
  const std::string dataPath = (folder / "colegio.dat").string();
  Configuration c;
  c.LanguageName = "English";
  c.DataFolder = "/datos/";

  // No data configuration, or a short one: nothing changes, nothing is deleted.
  c.BackupName = "MIO";
  EXPECT_EQ(ReadDataConfiguration(dataPath, c), ConfigurationRead::Missing);
  const auto shortFile = folder.Write("colegio.cfg", "QUIMAR-VG.00E");
  // For the data configuration neither a missing file nor a short one touches the Configuration,
  // so BackupName keeps MIO; the program read resets instead.
  EXPECT_EQ(ReadDataConfiguration(dataPath, c), ConfigurationRead::NotRecognised);
  EXPECT_EQ(c.BackupName, "MIO");
  EXPECT_TRUE(FileExists(shortFile));

  // A data configuration written with other days and hours.
  Configuration stored = Unusual();
  stored.Days = 7;
  stored.HoursPerDay = 12;
  stored.LanguageName = "Deutsch";
  stored.DataFolder = "/otro/";
  ASSERT_TRUE(WriteDataConfiguration(dataPath, stored));
  EXPECT_EQ(DataConfigurationPath(dataPath), folder / "colegio.cfg");  // the existing spelling
  EXPECT_EQ(ReadDataConfiguration(dataPath, c), ConfigurationRead::Read);
  // Language and data folder stay as they were in c; the other settings come from the stored file.
  EXPECT_EQ(c.LanguageName, "English");
  EXPECT_EQ(c.DataFolder, "/datos/");
  EXPECT_EQ(c.BackupName, "COPIA");
  EXPECT_EQ(c.HoursPerDay, 12);

  Model model;
  model.Days = 5;
  model.HoursPerDay = 8;
  model.Breaks[0] = 3;
  model.AutoReorganise = true;
  // Days, hours and breaks stay with the model; only the automatic reorganisation flag is taken
  // from the configuration.
  ApplyDataConfiguration(c, model);
  EXPECT_EQ(model.Days, 5);
  EXPECT_EQ(model.HoursPerDay, 8);
  EXPECT_EQ(model.Breaks[0], 3);
  EXPECT_FALSE(model.AutoReorganise);
}

TEST(ConfigFile, ProgramConfigurationAndTheModel) {
  Configuration c = Unusual();
  Model model;
  ASSERT_TRUE(AllocateModel(model));
  // Days and breaks are not taken from the configuration: Unusual has 6 days and a first break of
  // 2, yet the model shows 5 and 0.
  ApplyProgramConfiguration(c, model);
  EXPECT_EQ(model.Days, 5);
  EXPECT_EQ(model.HoursPerDay, 6);
  EXPECT_EQ(model.Breaks[0], 0);
  EXPECT_EQ(model.DataFolder, "/datos/colegio/");
  EXPECT_FALSE(model.AutoReorganise);

  model.Days = 4;
  model.Breaks[5] = 9;
  model.MinHoursPerDay = 1;
  model.AutoReorganise = true;
  // CaptureModelSettings copies the other way, so changes made in the model reach the
  // configuration.
  CaptureModelSettings(model, c);
  EXPECT_EQ(c.Days, 4);
  EXPECT_EQ(c.Breaks[5], 9);
  EXPECT_EQ(c.MinHoursPerDay, 1);
  EXPECT_TRUE(c.AutoReorganise);
}

TEST(ConfigFile, StoredValuesAreBoundedWhenRead) {
  std::string b = AsString(EncodeConfiguration(Configuration{}));
  // Patches the autosave interval and backup name into the image and decodes it. Both fields are
  // fully overwritten on every call, so earlier calls do not leak into later ones.
  const auto read = [&b](double interval, const std::string& backup) {
    PutDoubleAt(b, 10020, interval);
    std::memset(b.data() + 9764, 0, 256);
    std::memcpy(b.data() + 9764, backup.data(), backup.size());
    Configuration c;
    DecodeConfiguration(reinterpret_cast<const unsigned char*>(b.data()), b.size(),
                        ConfigurationKind::Program, c);
    return c;
  };
  // The interval is held to 1..100000: 0.5 and NaN become 1, 250000 becomes 100000, and 7 passes
  // unchanged.
  EXPECT_EQ(read(0.5, "X").AutosaveInterval, 1);
  EXPECT_EQ(read(250000, "X").AutosaveInterval, 100000);
  EXPECT_EQ(read(std::numeric_limits<double>::quiet_NaN(), "X").AutosaveInterval, 1);
  EXPECT_EQ(read(7, "X").AutosaveInterval, 7);
  // An empty name falls back to the default, and 256 bytes with no terminator keep 255.
  EXPECT_EQ(read(7, "").BackupName, "RESPALDO");
  EXPECT_EQ(read(7, std::string(256, 'b')).BackupName, std::string(255, 'b'));

  // A damaged cell layout and data font, unterminated texts.
  b = AsString(EncodeConfiguration(Configuration{}));
  // Each cell layout takes 1624 bytes after the 20-byte header, so this offset is CellLayouts[1].
  const std::size_t layout = 20 + 1624;  // the all-groups view
  b[layout] = 0x7F;                      // lines per cell
  b[layout + 224] = 0;                   // first hour
  b[layout + 340] = 0x7F;                // selected session
  std::memset(b.data() + layout + 12, 'z', 5);
  std::memset(b.data() + 12322 + 4, 'f', 100);
  b[10442 + 25] = 60;  // length of a start time
  Configuration c;
  DecodeConfiguration(reinterpret_cast<const unsigned char*>(b.data()), b.size(),
                      ConfigurationKind::Program, c);
  // Out-of-range values fall back: lines per cell to 2, first hour to 1 and selected session to
  // -1. Unterminated codes and font names are cut one short of their field, 5 to 4 and 100 to 99.
  EXPECT_EQ(c.CellLayouts[1].LinesPerCell, 2);
  EXPECT_EQ(c.CellLayouts[1].FirstHour, 1);
  EXPECT_EQ(c.CellLayouts[1].SelectedSession, -1);
  EXPECT_EQ(FieldText(c.CellLayouts[1].ElementCodes[0]), "zzzz");
  EXPECT_EQ(FieldText(c.DataFont.Name), std::string(99, 'f'));
  // A start-time length of 60 is cut to 9.
  EXPECT_EQ(c.SlotEntries[0].StartLength, 9);
}

TEST(ConfigFile, AnOlderShorterFileKeepsTheDefaultsOfWhatItLacks) {
  test::TempFolder folder;
  const std::string full = AsString(EncodeConfiguration(Unusual()));
  // The cut falls after the data font at 12326 and the reorganisation flag at 12434 but before the
  // window values at 12484. So those two come from the file, and the window bounds and weights
  // stay default.
  folder.Write("VESTRADO.CFG", full.substr(0, 12440));  // up to the first bound
  Configuration c;
  ASSERT_EQ(ReadProgramConfiguration(folder.Path(), c), ConfigurationRead::Read);
  EXPECT_EQ(FieldText(c.DataFont.Name), "Verdana");
  EXPECT_FALSE(c.AutoReorganise);
  EXPECT_EQ(c.DataFrameBounds, (WindowBounds{20, 20, 800, 500}));
  EXPECT_EQ(c.GenerationWeights, ConfiguredWeights{});
}

TEST(ConfigFile, AFailedWriteKeepsTheOldFile) {
  test::TempFolder folder;
  ASSERT_TRUE(WriteProgramConfiguration(folder.Path(), Unusual()));
  const std::string before = test::ReadBytes(folder / "VESTRADO.CFG");
  // The hook makes this write fail partway; the earlier file must remain byte for byte.
  testing_hooks::FailWritesAfter(100);
  EXPECT_FALSE(WriteProgramConfiguration(folder.Path(), Configuration{}));
  testing_hooks::FailWritesAfter(-1);
  EXPECT_EQ(test::ReadBytes(folder / "VESTRADO.CFG"), before);
}

}  // namespace
}  // namespace vestrado
