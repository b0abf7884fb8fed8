// One foreign table of an import route replaced by any bytes, the route's
// other tables sound: the import goes through, or it is refused and the
// working tables and the other product's tables are byte for byte as they
// were. Built once per route (FUZZ_ROUTE 0 older generation, 1 newer, 2
// group organiser); the first byte of the input chooses the table.
#include "core/base/UserInterface.h"
#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "core/exchange/ImportFrame.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vestrado;

namespace {

// The route is fixed when the binary is compiled, so the tables and the foreign folder below are
// chosen once per binary.
constexpr auto Route = static_cast<ImportRoute>(FUZZ_ROUTE);

// Describes one foreign table with a single row: its file name, its field definitions, and the
// row's values as strings in field order.
struct SoundTable {
  const char* file;
  std::vector<dbf::FieldDef> fields;
  std::vector<std::string> row;
};

// The older route uses five tables of its own. The newer route uses the four shared tables plus
// ASIGT.DBF, five in all, and the organiser route adds three more to the shared four, seven in
// all.
std::vector<SoundTable> SoundTables() {
  using dbf::CharField;
  using dbf::Int16Field;
  if (Route == ImportRoute::OlderGeneration) {
    return {{"nomasg.dbf",
             {Int16Field("N"), CharField("ABREV", 4), CharField("NOMBRE", 40), CharField("COLORFONDO", 10),
              CharField("COLORFUENT", 10), Int16Field("ESTILOFOND")},
             {"1", "MAT", "Matem\xE1ticas", "0", "0", "5"}},
            {"prof.dbf", {CharField("ABREV", 4), CharField("NOMBRE", 40)}, {"ANA", "Ana"}},
            {"grup.dbf",
             {CharField("ABREV", 4), CharField("TURNO", 1), CharField("NIVEL", 5), CharField("CURSO", 3),
              CharField("GRUPO", 1)},
             {"1A", "M", "ESO", "1", "A"}},
            {"aula.dbf", {CharField("ABREV", 4), CharField("NOMBRE", 40)}, {"A1", "Aula"}},
            {"ASIG.DBF",
             {CharField("ASIG", 4), CharField("PROF", 4), CharField("GRUP", 4), CharField("AULA", 4),
              CharField("NHORAS", 3), CharField("SESI", 28)},
             {"MAT", "ANA", "1A", "A1", "3", "111"}}};
  }
  std::vector<SoundTable> tables{
      {"AsigNomt.DBF", {CharField("NOMBRE", 40), CharField("COD", 6), CharField("CODLARGO", 10)},
       {"Matem\xE1ticas", "MAT", "MATEMAT"}},
      {"GRUPOST.DBF",
       {CharField("ABREV", 4), CharField("TURNO", 1), CharField("NIVEL", 5), CharField("CURSO", 3),
        CharField("GRUPO", 1)},
       {"1A", "M", "ESO", "1", "A"}},
      {"proft.DBF", {CharField("ABREV", 4), CharField("NOMBRE", 40), CharField("DEPART", 40)}, {"ANA", "Ana", "C"}},
      {"AULAT.DBF", {CharField("ABREV", 4), CharField("NOMBRE", 40), CharField("EDIFICIO", 1)}, {"A1", "Aula", "B"}}};
  if (Route == ImportRoute::NewerGeneration) {
    tables.push_back({"ASIGT.DBF",
                      {CharField("CASIG", 4), CharField("CPROF", 4), CharField("CGRUP", 4), CharField("CAULA", 4),
                       CharField("HORAS", 4), CharField("SESIONES", 20)},
                      {"MAT", "ANA", "1A", "A1", "3", "111"}});
  } else {
    // TIPGRUP holds TNCG, TNC and then twenty fields each of ASIG, CON and DIV, 62 fields in all.
    // Only the first field of each set is filled (ASIG1 MAT, CON1 C1, DIV1 empty), and every other
    // field is left empty.
    std::vector<dbf::FieldDef> tipgrup{CharField("TNCG", 10), CharField("TNC", 4)};
    std::vector<std::string> row{"MESO1A", "T1"};
    for (const char* f : {"ASIG", "CON", "DIV"}) {
      for (int i = 1; i <= 20; ++i) {
        tipgrup.push_back(CharField(f + std::to_string(i), 4));
        row.push_back(i == 1 ? (std::string(f) == "ASIG" ? "MAT" : std::string(f) == "CON" ? "C1" : "") : "");
      }
    }
    tables.push_back({"TIPGRUP.DBF", tipgrup, row});
    // The CONEX key T1C1 is the row's TNC value followed by its CON1 code.
    tables.push_back({"CONEX.DBF", {CharField("TNCCON", 8), dbf::Int32Field("NCON")}, {"T1C1", "0"}});
    tables.push_back({"ASIGCURT.DBF",
                      {CharField("NIVEL", 5), CharField("CURSO", 3), CharField("ASIG", 4), CharField("HORAS", 5)},
                      {"ESO", "1", "MAT", "4"}});
  }
  return tables;
}

// Creates the table afresh, appends one row, sets each field by position from the row's strings,
// and posts it. SetAsString results are ignored; only creating, opening, appending and posting
// must succeed.
void WriteSound(const std::filesystem::path& folder, const SoundTable& t) {
  dbf::Database db("sound", folder);
  fuzz::Require(db.CreateTable(t.file, t.fields), "a sound table is written");
  dbf::Table cursor(&db, t.file);
  fuzz::Require(cursor.Open() && cursor.Append(), "a sound table opens");
  for (std::size_t i = 0; i < t.row.size(); ++i) (void)cursor.FieldAt(static_cast<int>(i)).SetAsString(t.row[i]);
  fuzz::Require(cursor.Post(), "a sound row is posted");
}

// Built once and shared by every input. It empties its folder, allocates a five-day model,
// prepares the working tables, and picks the foreign folder: the Import folder for the older
// route, Scratch for the others. All tables are closed before any import runs.
struct Program {
  std::filesystem::path folder = fuzz::WorkFolder() / "programa";
  SilentUserInterface ui;
  Model model;
  std::unique_ptr<DataModule> dm;
  std::vector<SoundTable> tables = SoundTables();
  std::filesystem::path foreign;

  Program() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    fuzz::Require(AllocateModel(model), "model allocated");
    model.Days = 5;
    dm = std::make_unique<DataModule>(folder);
    fuzz::Require(dm->PrepareWorkingTables(ui), "working tables prepared");
    foreign = Route == ImportRoute::OlderGeneration ? dm->Folders().Import() : dm->Folders().Scratch();
    dm->CloseAllTables();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Program* program = new Program();
  if (size == 0) return 0;
  Program& p = *program;
  // Every sound table is written again before each input, which replaces the bytes the previous
  // input left in its fuzzed file.
  for (const SoundTable& t : p.tables) WriteSound(p.foreign, t);
  // data[0] modulo the table count picks the table. On the organiser route there are 7 tables, so
  // data[0] = 9 picks index 2, proft.DBF; the rest of the input becomes that table's bytes.
  const SoundTable& fuzzed = p.tables[data[0] % p.tables.size()];
  fuzz::WriteBytes(p.foreign / fuzzed.file, data + 1, size - 1);

  // The snapshots are taken after the tables are written and before the import, so the comparison
  // below sees only what the import changed.
  const auto working = fuzz::Snapshot(p.folder);
  const auto foreign = fuzz::Snapshot(p.foreign);
  std::string message;
  // The same first byte also picks the table: 0x85 on the older route picks table 133 % 5 = 3,
  // aula.dbf, read in code page 850.
  const int codePage = (data[0] & 0x80) != 0 ? 850 : 1252;
  // Nothing is restored after a successful import.
  if (ImportTables(Route, *p.dm, p.model, p.ui, message, codePage)) return 0;
  fuzz::Require(!message.empty(), "a refused import says why");
  fuzz::Require(fuzz::Snapshot(p.folder) == working, "a refused import leaves the working tables");
  fuzz::Require(fuzz::Snapshot(p.foreign) == foreign, "a refused import leaves the other product's tables");
  return 0;
}
