#pragma once
// Where the real school's data file lies: $VESTRADO_REAL_SCHOOL, or the
// shared folder beside the project's checkout.

#include <cstdlib>
#include <string>

namespace vestrado::test {

inline std::string RealSchoolPath() {
  const char* env = std::getenv("VESTRADO_REAL_SCHOOL");
  if (env != nullptr) return env;
  return std::string(VESTRADO_SOURCE_DIR) + "/../shared/schools/secundaria-real.DAT";
}

// A school of the shared folder beside the project's checkout, by file name.
inline std::string SharedSchoolPath(const std::string& name) {
  return std::string(VESTRADO_SOURCE_DIR) + "/../shared/schools/" + name;
}

}  // namespace vestrado::test
