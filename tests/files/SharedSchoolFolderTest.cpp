// A school kept in a folder shared by several users: a save made by one of
// them (a user who is not root, in a process of its own) keeps the group
// and the permissions of the file it replaces, and a file the user may
// write in a folder the user may not write is written in place. Run as
// root, which alone can become another user; skipped otherwise.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionFile.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

namespace fs = std::filesystem;

// A user and a group that exist nowhere but in the ids of these files.
constexpr uid_t Teacher = 4242;       // with a group of its own of that number
constexpr gid_t Profesores = 4243;    // the school's group

struct Outcome {
  bool saved = false;
  std::string said;  // the messages shown, one a line
};

// Runs save as Teacher (also in the groups given) in a child process.
Outcome AsTeacher(const std::vector<gid_t>& groups, const std::function<bool(UserInterface&)>& save) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(Teacher) != 0 || setuid(Teacher) != 0) _exit(3);
    test::FakeUserInterface ui;
    const bool saved = save(ui);
    std::string said;
    for (const test::ShownMessage& m : ui.messages) said += m.text + "\n";
    ssize_t sent = 0;
    while (sent < static_cast<ssize_t>(said.size())) {
      const ssize_t n = ::write(pipeEnds[1], said.data() + sent, said.size() - static_cast<std::size_t>(sent));
      if (n <= 0) break;
      sent += n;
    }
    _exit(saved ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  Outcome outcome;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3) << "could not become the teacher";
  outcome.saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

struct Ids {
  uid_t owner;
  gid_t group;
  mode_t mode;
};
Ids IdsOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777)};
}

class SharedSchoolFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root can save as another user";
    // The teacher goes through the test's folder to the school's.
    ::chmod(dir.Path().c_str(), 0755);
    fs::create_directory(school);
    test::BuildSchool(model);
    test::AddSessions(model);
    model.FreeTexts[0].slot = 4;
    model.DataLoaded = true;
    model.SolutionPath = (school / "COLEGIO.R01").string();
    test::FakeUserInterface ui;
    ASSERT_TRUE(WriteSolutionFile(model, ui, {}));
    before = test::ReadBytes(school / "COLEGIO.R01");
    // What the teacher saves differs from what is on disk.
    model.Sessions[0].flags |= SessionFixed;
    model.FreeTexts[1].slot = 7;
  }
  // The school folder and its two files with these owners and modes.
  void Share(gid_t folderGroup, mode_t folderMode, gid_t fileGroup, mode_t fileMode) {
    ASSERT_EQ(::chown(school.c_str(), 0, folderGroup), 0);
    ASSERT_EQ(::chmod(school.c_str(), folderMode), 0);
    for (const char* name : {"COLEGIO.R01", "COLEGIO.T01"}) {
      ASSERT_EQ(::chown((school / name).c_str(), Teacher, fileGroup), 0);
      ASSERT_EQ(::chmod((school / name).c_str(), fileMode), 0);
    }
  }
  Outcome Save(const std::vector<gid_t>& groups) {
    return AsTeacher(groups, [this](UserInterface& ui) { return WriteSolutionFile(model, ui, {}); });
  }
  void ExpectSavedKeeping(gid_t group, mode_t mode) {
    for (const char* name : {"COLEGIO.R01", "COLEGIO.T01"}) {
      SCOPED_TRACE(name);
      const Ids ids = IdsOf(school / name);
      EXPECT_EQ(ids.group, group);
      EXPECT_EQ(ids.mode, mode);
      EXPECT_EQ(ids.owner, Teacher);
    }
    EXPECT_EQ(test::ReadBytes(school / "COLEGIO.R01"), EncodeSolutionFile(model));
    EXPECT_EQ(test::ReadBytes(school / "COLEGIO.T01"), EncodeFreeTextFile(model));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(school)) ++files;
    EXPECT_EQ(files, 2u) << "a temporary file was left";
  }

  test::TempFolder dir;
  fs::path school = dir / "colegio";
  Model model;
  std::string before;
};

TEST_F(SharedSchoolFolder, ASaveByAMemberOfTheSchoolsGroupKeepsTheGroupAndMode) {
  Share(Profesores, 0770, Profesores, 0660);
  const Outcome outcome = Save({Profesores});
  EXPECT_TRUE(outcome.saved) << outcome.said;
  EXPECT_EQ(outcome.said, "");
  ExpectSavedKeeping(Profesores, 0660);
}

// The file is in a group the teacher is not in: only the old file itself
// can keep it.
TEST_F(SharedSchoolFolder, AFileOfAGroupTheUserIsNotInIsWrittenInPlace) {
  Share(Profesores, 02770, 0, 0640);
  const Outcome outcome = Save({Profesores});
  EXPECT_TRUE(outcome.saved) << outcome.said;
  ExpectSavedKeeping(0, 0640);
}

TEST_F(SharedSchoolFolder, AWritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
  Share(0, 0755, Teacher, 0644);
  const Outcome outcome = Save({});
  EXPECT_TRUE(outcome.saved) << outcome.said;
  ExpectSavedKeeping(Teacher, 0644);
}

// Written in place, a save that fails says why and leaves the old files;
// a file that is not there yet cannot be made in such a folder.
TEST_F(SharedSchoolFolder, AFailedSaveInPlaceSaysWhyAndKeepsTheOldFile) {
  Share(0, 0755, Teacher, 0644);
  const Outcome full = AsTeacher({}, [this](UserInterface& ui) {
    testing_hooks::FailWritesAfter(100);
    const bool saved = WriteSolutionFile(model, ui, {});
    testing_hooks::FailWritesAfter(-1);
    return saved;
  });
  EXPECT_FALSE(full.saved);
  EXPECT_NE(full.said.find("Motivo: disco lleno."), std::string::npos) << full.said;
  EXPECT_EQ(test::ReadBytes(school / "COLEGIO.R01"), before);

  ASSERT_EQ(::unlink((school / "COLEGIO.T01").c_str()), 0);
  const Outcome missing = Save({});
  EXPECT_FALSE(missing.saved);
  EXPECT_NE(missing.said.find((school / "COLEGIO.T01").string()), std::string::npos) << missing.said;
  EXPECT_NE(missing.said.find("Motivo: carpeta de solo lectura."), std::string::npos) << missing.said;
  EXPECT_EQ(test::ReadBytes(school / "COLEGIO.R01"), before);
}

}  // namespace
}  // namespace vestrado
