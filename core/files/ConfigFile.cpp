/*
 * Converts a Configuration to and from one fixed-size little-endian byte image, and moves that
 * image between memory and disk. EncodeConfiguration fills a zeroed buffer section by section at
 * the offsets defined below, handing cell layouts, fonts and slot entries to the record codecs.
 * DecodeConfiguration walks the same offsets and reads a section only when it lies wholly inside
 * the given bytes. ReadConfiguration decides whether defaults come first, checks the magic with
 * IsConfiguration and then decodes over config. The Write functions encode the image and pass it
 * to the atomic file writer; Program and Data kinds differ in which fields are read and where the
 * file is found.
 */
#include "core/files/ConfigFile.h"

#include <cmath>
#include <cstring>
#include <system_error>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/LittleEndian.h"
#include "core/base/Paths.h"
#include "core/files/SolutionWeek.h"

namespace vestrado {
namespace {

constexpr std::size_t kMagicSize = 20;
constexpr std::size_t kEarlierWeek = 14;
// Each layout block is one cell layout record followed by its view font and one font per element:
// 392 + 112 × 11 = 1624 bytes.
constexpr std::size_t kLayoutBlock = CellLayoutRecordSize + FontRecordSize * (1 + CellElementCount);
constexpr std::size_t kLayouts = kMagicSize;
// Each offset is the previous one plus that field's size; for example the six layout blocks start
// at 20 and end at 20 + 6 × 1624 = 9764, where the backup name begins.
constexpr std::size_t kBackupName = kLayouts + CellLayoutCount * kLayoutBlock;
constexpr std::size_t kAutosave = kBackupName + 256;
constexpr std::size_t kParameters = kAutosave + 8;
constexpr std::size_t kDataFolder = kParameters + 10 * 2;
constexpr std::size_t kPrintTitles = kDataFolder + 81;
constexpr std::size_t kLanguage = kPrintTitles + 4 * 21;
constexpr std::size_t kTemplate = kLanguage + 41;
constexpr std::size_t kDayNames = kTemplate + 41;
constexpr std::size_t kSlotEntries = kDayNames + 7 * 21;
constexpr std::size_t kDataFont = kSlotEntries + SlotEntryCount * SlotEntryRecordSize;
constexpr std::size_t kAutoReorganise = kDataFont + FontRecordSize;
constexpr std::size_t kBounds = kAutoReorganise + 2;
constexpr std::size_t kWindowValues = kBounds + 3 * 16;
// The assertions pin every offset, so a change to a record size or field length that would move
// the stored layout fails to compile rather than shifting fields.
static_assert(kLayoutBlock == 1624);
static_assert(kBackupName == 9764 && kAutosave == 10020 && kParameters == 10028);
static_assert(kDataFolder == 10048 && kPrintTitles == 10129 && kLanguage == 10213);
static_assert(kTemplate == 10254 && kDayNames == 10295 && kSlotEntries == 10442);
static_assert(kDataFont == 12322 && kAutoReorganise == 12434 && kBounds == 12436);
// The sixteen 16-bit window values must end exactly at the full file size.
static_assert(kWindowValues == 12484 && kWindowValues + 16 * 2 == ConfigFileSize);

// Bounds applied to a decoded autosave interval, in the same unit as the stored value.
constexpr double kMinimumInterval = 1;
constexpr double kMaximumInterval = 100000;

void PutString(ByteWriter& w, std::size_t offset, std::size_t size, std::string_view text) {
  // The field is built in a zero-initialised buffer of its full size and written whole, so all
  // size bytes of the field are always written.
  std::vector<char> field(size);
  SetField(field.data(), size, text);
  w.Seek(offset);
  w.Bytes(field.data(), size);
}

// A text field read is forced to end inside itself.
std::string GetString(const unsigned char* bytes, std::size_t offset, std::size_t size) {
  // At most size − 1 characters are taken, so a 21-byte title yields at most 20 characters.
  return std::string(FieldText(reinterpret_cast<const char*>(bytes + offset), size - 1));
}

// The double's bit pattern is written lowest byte first, so the stored order is little-endian
// whatever the host's order; memcpy moves the bits without type punning.
void PutDouble(ByteWriter& w, double value) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) w.U8(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Rebuilds the bit pattern in the same lowest-first order; any pattern, NaN included, can come
// out, which the caller checks.
double GetDouble(ByteReader& r) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(r.U8()) << (8 * i);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Sixteen bytes per window, matching the 3 × 16 bytes reserved at kBounds.
void PutBounds(ByteWriter& w, const WindowBounds& b) {
  w.I32(b.Left);
  w.I32(b.Top);
  w.I32(b.Right);
  w.I32(b.Bottom);
}

WindowBounds GetBounds(ByteReader& r) {
  WindowBounds b;
  b.Left = r.I32();
  b.Top = r.I32();
  b.Right = r.I32();
  b.Bottom = r.I32();
  return b;
}

// The sixteen window values in their stored order.
template <class Config>
auto WindowValues(Config& c) -> std::array<decltype(&c.DataFrameState), 16> {
  // Config may be const or not, so one list yields read-only pointers for encoding and writable
  // ones for decoding; every entry must be an int to fit the array's element type.
  auto& s = c.DataFrameSplitters;
  auto& t = c.TemplateSplitters;
  auto& g = c.GenerationWeights;
  return {&c.DataFrameState, &c.SolutionFrameState, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5],
          &c.ReservedSetting, &t[0], &t[1], &g.Huecos, &g.Prohib, &g.Prefer, &g.Ponder, &g.Alter};
}

}  // namespace

std::vector<unsigned char> EncodeConfiguration(const Configuration& config) {
  // The vector starts zeroed, so every byte not written below (the rest of the magic area, the
  // font references and padding inside each layout block) is stored as zero.
  std::vector<unsigned char> bytes(ConfigFileSize);
  ByteWriter w(bytes.data(), bytes.size());
  // The magic text and its NUL; of the six bytes after it the first two
  // keep the earlier week, the others are left zero.
  w.Bytes(ConfigMagic.data(), ConfigMagic.size());
  // The two week bytes are written straight into the buffer; neither this nor the record encoders
  // below move the writer, which is why later sections seek first.
  EncodeWeek(config.EarlierWeek, bytes[kEarlierWeek], bytes[kEarlierWeek + 1]);
  for (int i = 0; i < CellLayoutCount; ++i) {
    unsigned char* block = bytes.data() + kLayouts + i * kLayoutBlock;
    EncodeCellLayout(config.CellLayouts[i], block);
    const CellLayoutFontSet& fonts = config.CellLayoutFonts[i];
    EncodeFontRecord(fonts.ViewFont, block + CellLayoutRecordSize);
    for (int f = 0; f < CellElementCount; ++f) {
      EncodeFontRecord(fonts.ElementFonts[f], block + CellLayoutRecordSize + (1 + f) * FontRecordSize);
    }
  }
  PutString(w, kBackupName, 256, config.BackupName);
  // The eight-byte interval is followed directly by the ten 16-bit parameters, so no seek is
  // needed between them.
  w.Seek(kAutosave);
  PutDouble(w, config.AutosaveInterval);
  // Ten two-byte values fill the 20 bytes from kParameters to kDataFolder, in the order
  // DecodeConfiguration repeats.
  for (int v : {config.Days, config.HoursPerDay, config.Breaks[0], config.Breaks[1], config.Breaks[2],
                config.Breaks[3], config.Breaks[4], config.Breaks[5], config.MaxHoursPerDay,
                config.MinHoursPerDay}) {
    w.I16(static_cast<std::int16_t>(v));
  }
  PutString(w, kDataFolder, 81, config.DataFolder);
  // Four titles of 21 bytes fill the 84 bytes from 10129 to kLanguage.
  for (int i = 0; i < 4; ++i) PutString(w, kPrintTitles + i * 21, 21, config.PrintTitles[i]);
  PutString(w, kLanguage, 41, config.LanguageName);
  PutString(w, kTemplate, 41, config.CurrentTemplate);
  for (int i = 0; i < 7; ++i) PutString(w, kDayNames + i * 21, 21, config.DayNames[i]);
  // Forty entries of 47 bytes fill 1880 bytes, from 10442 up to kDataFont at 12322.
  for (int i = 0; i < SlotEntryCount; ++i) {
    EncodeSlotEntry(config.SlotEntries[i], bytes.data() + kSlotEntries + i * SlotEntryRecordSize);
  }
  EncodeFontRecord(config.DataFont, bytes.data() + kDataFont);
  // The seek is required because the slot entries and data font were written through raw pointers,
  // not through the writer.
  w.Seek(kAutoReorganise);
  w.I16(config.AutoReorganise ? 1 : 0);
  // The three bounds and then the sixteen window values follow the flag without any further seek.
  PutBounds(w, config.DataFrameBounds);
  PutBounds(w, config.SolutionFrameBounds);
  PutBounds(w, config.PreferenceWindowBounds);
  for (const int* v : WindowValues(config)) w.I16(static_cast<std::int16_t>(*v));
  return bytes;
}

bool IsConfiguration(const unsigned char* bytes, std::size_t size) {
  // Only the first nine bytes of the magic are compared, and the size is checked first so no byte
  // is read from a buffer shorter than the minimum.
  return size >= ConfigFileMinimumSize && std::memcmp(bytes, ConfigMagic.data(), 9) == 0;
}

void DecodeConfiguration(const unsigned char* bytes, std::size_t size, ConfigurationKind kind,
                         Configuration& config) {
  // An older, shorter file lacks the last fields; they keep their values.
  const auto fits = [size](std::size_t offset, std::size_t length) { return offset + length <= size; };
  // Every read below seeks to its absolute offset first, because any section may be skipped.
  ByteReader r(bytes, size);
  // Bytes 14 and 15 are always inside a buffer that passed IsConfiguration; a program
  // configuration leaves the week untouched.
  if (kind == ConfigurationKind::Data) config.EarlierWeek = DecodeWeek(bytes[kEarlierWeek], bytes[kEarlierWeek + 1]);
  for (int i = 0; i < CellLayoutCount; ++i) {
    const std::size_t block = kLayouts + i * kLayoutBlock;
    // A layout is decoded only when its whole block fits; the first block that does not fit ends
    // the loop, leaving it and the later layouts as they were.
    if (!fits(block, kLayoutBlock)) break;
    DecodeCellLayout(bytes + block, static_cast<CellView>(i), config.CellLayouts[i]);
    CellLayoutFontSet& fonts = config.CellLayoutFonts[i];
    DecodeFontRecord(bytes + block + CellLayoutRecordSize, fonts.ViewFont);
    for (int f = 0; f < CellElementCount; ++f) {
      DecodeFontRecord(bytes + block + CellLayoutRecordSize + (1 + f) * FontRecordSize, fonts.ElementFonts[f]);
    }
  }
  if (fits(kBackupName, 256)) {
    config.BackupName = GetString(bytes, kBackupName, 256);
    if (config.BackupName.empty()) config.BackupName = "RESPALDO";
  }
  if (fits(kAutosave, 8)) {
    r.Seek(kAutosave);
    const double interval = GetDouble(r);
    // NaN fails every comparison, so it is tested explicitly; for example 0.5 becomes 1, 250000
    // becomes 100000 and 15 stays 15.
    if (std::isnan(interval) || interval < kMinimumInterval) {
      config.AutosaveInterval = kMinimumInterval;
    } else if (interval > kMaximumInterval) {
      config.AutosaveInterval = kMaximumInterval;
    } else {
      config.AutosaveInterval = interval;
    }
  }
  if (fits(kParameters, 20)) {
    r.Seek(kParameters);
    for (int* v : {&config.Days, &config.HoursPerDay, &config.Breaks[0], &config.Breaks[1],
                   &config.Breaks[2], &config.Breaks[3], &config.Breaks[4], &config.Breaks[5],
                   &config.MaxHoursPerDay, &config.MinHoursPerDay}) {
      *v = r.I16();
    }
  }
  // The data folder is taken only from a program configuration; a data configuration's stored
  // folder is skipped.
  if (fits(kDataFolder, 81) && kind == ConfigurationKind::Program) {
    config.DataFolder = GetString(bytes, kDataFolder, 81);
  }
  if (fits(kPrintTitles, 84)) {
    for (int i = 0; i < 4; ++i) config.PrintTitles[i] = GetString(bytes, kPrintTitles + i * 21, 21);
  }
  if (fits(kLanguage, 41) && kind == ConfigurationKind::Program) {
    config.LanguageName = GetString(bytes, kLanguage, 41);
  }
  if (fits(kTemplate, 41)) config.CurrentTemplate = GetString(bytes, kTemplate, 41);
  // 147 bytes are the seven day names of 21 bytes each.
  if (fits(kDayNames, 147)) {
    for (int i = 0; i < 7; ++i) config.DayNames[i] = GetString(bytes, kDayNames + i * 21, 21);
  }
  // Each entry is checked on its own, so a short file gives a prefix: with 11000 bytes, entry 10
  // ends at 10442 + 11 × 47 = 10959 and is read, entry 11 would end at 11006, so entries 11 to 39
  // keep their values.
  for (int i = 0; i < SlotEntryCount; ++i) {
    const std::size_t offset = kSlotEntries + i * SlotEntryRecordSize;
    if (fits(offset, SlotEntryRecordSize)) DecodeSlotEntry(bytes + offset, config.SlotEntries[i]);
  }
  if (fits(kDataFont, FontRecordSize)) DecodeFontRecord(bytes + kDataFont, config.DataFont);
  if (fits(kAutoReorganise, 2)) {
    r.Seek(kAutoReorganise);
    config.AutoReorganise = r.I16() != 0;
  }
  WindowBounds* bounds[] = {&config.DataFrameBounds, &config.SolutionFrameBounds,
                            &config.PreferenceWindowBounds};
  for (int i = 0; i < 3; ++i) {
    if (!fits(kBounds + i * 16, 16)) break;
    r.Seek(kBounds + i * 16);
    *bounds[i] = GetBounds(r);
  }
  // The pointers lead into config itself, so each assignment updates the states, splitters and
  // weights directly.
  const auto values = WindowValues(config);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!fits(kWindowValues + i * 2, 2)) break;
    r.Seek(kWindowValues + i * 2);
    *values[i] = r.I16();
  }
  // This check runs even when the values were not read, so states carried over are also held to 0
  // to 2; any other number becomes normal.
  for (int* state : {&config.DataFrameState, &config.SolutionFrameState}) {
    if (*state < WindowNormal || *state > WindowMinimized) *state = WindowNormal;
  }
}

std::uintmax_t FileSizeOf(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload is used so that a missing or unreadable file yields 0 instead of
  // throwing.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

ConfigurationRead ReadConfiguration(ConfigurationKind kind, const std::filesystem::path& file,
                                    std::string_view defaultDataFolder, Configuration& config) {
  const bool program = kind == ConfigurationKind::Program;
  const bool exists = FileExists(file);
  // A data configuration is checked for existence and size before the defaults, so a missing or
  // short file returns without touching config; a program configuration gets the defaults first,
  // which then stay on every failure. A size of 0 from FileSizeOf counts as too short.
  if (!program) {
    // A data set without its own configuration keeps the settings in force.
    if (!exists) return ConfigurationRead::Missing;
    if (FileSizeOf(file) < ConfigFileMinimumSize) return ConfigurationRead::NotRecognised;
  }
  SetConfigurationDefaults(config, program, defaultDataFolder);
  if (!exists) return ConfigurationRead::Missing;
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return ConfigurationRead::Unreadable;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // A file that is not ours is left alone; it may be someone else's.
  if (!IsConfiguration(data, bytes.size())) return ConfigurationRead::NotRecognised;
  // The real length is passed so that the fits checks inside can skip sections a shorter file
  // lacks.
  DecodeConfiguration(data, bytes.size(), kind, config);
  return ConfigurationRead::Read;
}

std::filesystem::path ProgramConfigurationPath(const std::filesystem::path& programFolder) {
  return ResolveFileNoCase(programFolder, ProgramConfigName);
}

std::filesystem::path DataConfigurationPath(const std::string& dataPath) {
  const std::string folder = FolderOf(dataPath);
  // An empty folder part means the current directory; the name looked for is the data file's base
  // name plus ".CFG".
  return ResolveFileNoCase(folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder),
                           BaseNameOf(dataPath) + ".CFG");
}

std::string DefaultDataFolder(const std::filesystem::path& programFolder) {
  std::string folder = programFolder.string();
  // For example "/opt/v" becomes "/opt/v/", and an empty folder becomes "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

ConfigurationRead ReadProgramConfiguration(const std::filesystem::path& programFolder,
                                           Configuration& config) {
  return ReadConfiguration(ConfigurationKind::Program, ProgramConfigurationPath(programFolder),
                           DefaultDataFolder(programFolder), config);
}

ConfigurationRead ReadDataConfiguration(const std::string& dataPath, Configuration& config) {
  // The default folder is empty because ReadConfiguration uses it only for the program kind.
  return ReadConfiguration(ConfigurationKind::Data, DataConfigurationPath(dataPath), "", config);
}

bool WriteConfiguration(const std::filesystem::path& file, const Configuration& config) {
  const std::vector<unsigned char> bytes = EncodeConfiguration(config);
  // The whole image is built in memory before the file is touched.
  return WriteFileAtomically(file, bytes.data(), bytes.size());
}

bool WriteProgramConfiguration(const std::filesystem::path& programFolder, const Configuration& config) {
  return WriteConfiguration(ProgramConfigurationPath(programFolder), config);
}

bool WriteDataConfiguration(const std::string& dataPath, const Configuration& config) {
  return WriteConfiguration(DataConfigurationPath(dataPath), config);
}

}  // namespace vestrado
