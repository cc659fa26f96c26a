/*
 * Checks how the data directory is chosen, created and refused, by running the resolver on real
 * paths below a temporary directory. Environment variables are swapped through scoped objects, so
 * each test sets up its own HOME or XDG_DATA_HOME. Results are judged twice: by the returned path
 * or error text, and by what is then found on disk.
 */
#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/data_dir.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ScopedEnv;

// Drops the file type bits and keeps the permission bits with setuid, setgid and sticky, so a
// stray special bit also fails a comparison with 0700. A missing path leaves the zeroed struct and
// reads as mode 0.
mode_t modeOf(const fs::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(DataDir, ChoosesTheCommandLineThenXdgDataHomeThenHome) {
  testing_support::TempDir tmp;
  struct Case {
    const char* name;
    std::string explicitDir;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {"command line wins", (tmp.path() / "given").string(), (tmp.path() / "xdg").string(), tmp.path() / "given"},
      {"XDG_DATA_HOME", "", (tmp.path() / "xdg").string(), tmp.path() / "xdg" / "twinplay"},
      {"no XDG_DATA_HOME", "", std::nullopt, tmp.path() / "home" / ".local" / "share" / "twinplay"},
      {"relative XDG_DATA_HOME is ignored", "", "relative/data", tmp.path() / "home" / ".local" / "share" / "twinplay"},
  };
  ScopedEnv home("HOME", (tmp.path() / "home").string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const tp::DataDir dir = tp::resolveDataDir(c.explicitDir);
    EXPECT_EQ(dir.error, "");
    EXPECT_EQ(dir.path, c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  // Following the relative value would have created this directory below the working directory.
  EXPECT_FALSE(fs::exists("relative"));
}

TEST(DataDir, MissingDirectoriesAreMadeWithMode0700WhateverTheUmask) {
  testing_support::TempDir tmp;
  ScopedEnv xdg("XDG_DATA_HOME", (tmp.path() / "data").string());
  fs::create_directory(tmp.path() / "kept");
  chmod((tmp.path() / "kept").c_str(), 0755);

  // The mask is subtracted from the mode given to mkdir: 0700 under 0277 comes out as 0500, so an
  // exact 0700 needs more than a plain mkdir.
  const mode_t oldMask = umask(0277);  // would leave the owner without write and search
  const tp::DataDir fromXdg = tp::resolveDataDir("");
  const tp::DataDir given = tp::resolveDataDir((tmp.path() / "kept" / "a" / "b").string());
  // The mask belongs to the whole process, so it is put back before anything else creates files.
  umask(oldMask);

  EXPECT_EQ(fromXdg.error, "");
  EXPECT_EQ(modeOf(tmp.path() / "data"), 0700u);
  EXPECT_EQ(modeOf(tmp.path() / "data" / "twinplay"), 0700u);
  EXPECT_EQ(given.error, "");
  EXPECT_EQ(modeOf(tmp.path() / "kept" / "a"), 0700u);
  EXPECT_EQ(modeOf(tmp.path() / "kept" / "a" / "b"), 0700u);
  EXPECT_EQ(modeOf(tmp.path() / "kept"), 0755u) << "an existing directory was changed";
}

TEST(DataDir, APathThatCannotBeADirectoryIsAnError) {
  testing_support::TempDir tmp;
  std::ofstream(tmp.file("file")) << "x";
  // A regular file stands where a parent directory is needed, so creation must fail and the
  // message must name that file.
  const tp::DataDir under = tp::resolveDataDir(tmp.file("file") + "/data");
  EXPECT_NE(under.error.find(tmp.file("file")), std::string::npos) << under.error;
  const tp::DataDir itself = tp::resolveDataDir(tmp.file("file"));
  EXPECT_NE(itself.error.find("not a directory"), std::string::npos) << itself.error;
}

}  // namespace
