// A configuration file of either kind: read over the defaults, and one that
// is not recognised leaves the defaults (a data configuration: nothing).
#include "core/files/ConfigFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vestrado;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ConfigurationKind kind = (data[0] & 1) != 0 ? ConfigurationKind::Data : ConfigurationKind::Program;
  const auto path = fuzz::WorkFolder() / "FUZZ.CFG";
  fuzz::WriteBytes(path, data + 1, size - 1);
  Configuration before;
  SetConfigurationDefaults(before, kind == ConfigurationKind::Program, "C:\\DATOS");
  Configuration config = before;
  const ConfigurationRead read = ReadConfiguration(kind, path, "C:\\DATOS", config);
  if (read == ConfigurationRead::Read) return 0;
  fuzz::Require(EncodeConfiguration(config) == EncodeConfiguration(before),
                "a configuration that is not read leaves the defaults");
  return 0;
}
