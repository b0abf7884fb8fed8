/*
 * Supplies two file helpers for the table code. EnsureFolder makes a folder and its parents when
 * the path is not already a directory. CopyFileBytes streams the source in 64 KiB blocks into an
 * AtomicFileWriter on the destination and commits only after the whole source has been read. Both
 * return false with a Spanish message built from the path plus ReasonSuffix of an error number.
 */
#include "core/tables/CopyFileBytes.h"

#include <cerrno>
#include <cstdio>

#include "core/base/AtomicFile.h"
#include "core/base/FileFailure.h"
#include "core/tables/ProgramFolders.h"

namespace vestrado {

// When create_directories sets no error code but the path is still not a directory, ENOTDIR
// supplies the reason.
bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    error = "no se puede crear la carpeta " + folder.string() + ReasonSuffix(ec ? ec.value() : ENOTDIR);
    return false;
  }
  return true;
}

bool CopyFileBytes(const std::filesystem::path& destination, const std::filesystem::path& source,
                   std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  // errno is cleared so that ReasonSuffix reports this fopen and not an earlier failure.
  errno = 0;
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (in == nullptr) return fail("no se puede abrir " + source.string() + ReasonSuffix(errno));
  AtomicFileWriter out(destination);
  if (!out.Open()) {
    std::fclose(in);
    return fail("no se puede crear " + destination.string() + ReasonSuffix(out.Error()));
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n > 0 && !out.Write(buffer, n)) {
      ok = false;
      break;
    }
    // A short read means either end of file or a read error, and ferror tells them apart; a read
    // error returns without Commit.
    if (n < sizeof buffer) {
      if (std::ferror(in) != 0) return std::fclose(in), fail("no se puede leer " + source.string() + ReasonSuffix(EIO));
      break;
    }
  }
  std::fclose(in);
  // A write failure breaks out with ok false, so Commit is skipped and the reason comes from
  // out.Error().
  if (!ok || !out.Commit()) return fail("no se puede escribir " + destination.string() + ReasonSuffix(out.Error()));
  return true;
}

}  // namespace vestrado
