#pragma once
// A plain byte copy of one file over another. The destination is written
// beside itself and renamed over, so a failed copy leaves it as it was.

#include <filesystem>
#include <string>

namespace vestrado {

// True when destination now holds exactly the bytes of source; false with a
// reason when the source cannot be opened or read, or a write or the close of
// the destination fails.
bool CopyFileBytes(const std::filesystem::path& destination, const std::filesystem::path& source,
                   std::string* error = nullptr);

}  // namespace vestrado
