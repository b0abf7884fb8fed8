/*
 * Runs a shell command and collects its standard output, and quotes paths for use in such
 * commands.
 */
#include "tests/support/ExternalReader.h"

#include <cstdio>
#include <sys/wait.h>

namespace vestrado::test {

bool RunReader(const std::string& command, std::string& output) {
  output.clear();
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = ::pclose(pipe);
  // Success needs a normal exit with status 0; a signal or a nonzero code fails even when output
  // was read.
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ShellQuoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) {
    if (c == '\'') {
      // Closes the quote, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace vestrado::test
