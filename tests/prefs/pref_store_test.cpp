/*
 * Checks what callers of PrefStore may rely on: values come back unchanged from memory and from a
 * reopened file, absent or mistyped keys give defaults, and entries come out in key order. One
 * table of awkward keys and values is written by writeAll and compared by expectAll, so the
 * in-memory and file cases face the same data. The last test swaps the process-wide store and
 * follows who owns each one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "support/temp_dir.h"

namespace {

using Value = std::variant<int, std::string>;

// The alternative held by the variant decides which setter and getter the key goes through, so the
// text "42" must stay a text.
struct Case {
  std::string key;
  Value value;
};

// Keys and values that a store built by pasting text into SQL, or one that narrowed,
// converted or trimmed its values, would get wrong.
const std::vector<Case> kCases = {
    {"LVL", 1},
    {"POINTS", 0},
    {"negative", -1},
    {"max", INT_MAX},
    {"min", INT_MIN},
    {"INSTALLDATE", std::string("05/31/2024 14:07:09")},
    {"empty", std::string("")},
    {"looks like a number", std::string("42")},
    {"padded", std::string("  spaced  ")},
    {"it's", std::string("'); DROP TABLE prefs; --")},
    {"?1", std::string("%s %n ?2")},
    {"unicode \xc3\xa9", std::string("\xe2\x82\xac \xf0\x9f\x98\x80")},
    {"", std::string("the empty key")},
    {"nul", std::string("a\0b", 3)},
};

void writeAll(tp::PrefStore& store) {
  for (const auto& c : kCases) {
    if (const int* i = std::get_if<int>(&c.value))
      store.setInt(c.key, *i);
    else
      store.setString(c.key, std::get<std::string>(c.value));
  }
}

// Strings compare by length and content, so the three-byte value with a NUL inside fails if it is
// cut to "a".
void expectAll(const tp::PrefStore& store) {
  for (const auto& c : kCases) {
    SCOPED_TRACE("key \"" + c.key + "\"");
    EXPECT_TRUE(store.hasKey(c.key));
    // The default 12345 is no value in the table, so an integer that can't be read shows up, even
    // where 0 was stored.
    if (const int* i = std::get_if<int>(&c.value))
      EXPECT_EQ(store.getInt(c.key, 12345), *i);
    else
      EXPECT_EQ(store.getString(c.key), std::get<std::string>(c.value));
  }
}

TEST(PrefStore, RoundTripsInMemory) {
  tp::PrefStore store;
  writeAll(store);
  expectAll(store);
}

TEST(PrefStore, RoundTripsThroughAFileAndAReopen) {
  testing_support::TempDir dir;
  tp::LogCapture log;
  {
    auto store = tp::PrefStore::open(dir.file("prefs.db"));
    ASSERT_TRUE(store->persistent());
    writeAll(*store);
    expectAll(*store);
  }
  // The first store went out of scope with the block above, so these values can only come from the
  // file.
  auto reopened = tp::PrefStore::open(dir.file("prefs.db"));
  ASSERT_TRUE(reopened->persistent());
  expectAll(*reopened);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 0);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Warning), 0);
}

TEST(PrefStore, AbsentKeysReadAsZeroTheDefaultOrEmpty) {
  tp::PrefStore store;
  tp::LogCapture log;
  EXPECT_FALSE(store.hasKey("COINS"));
  EXPECT_EQ(store.getInt("COINS"), 0);
  EXPECT_EQ(store.getInt("COINS", -7), -7);
  EXPECT_EQ(store.getString("PREVAD"), "");
  EXPECT_FALSE(store.hasKey("COINS"));  // reading does not create
  EXPECT_TRUE(log.lines().empty());
}

TEST(PrefStore, KeysAreCaseSensitive) {
  tp::PrefStore store;
  store.setInt("SKIN", 3);
  store.setInt("Skin", 4);
  EXPECT_EQ(store.getInt("SKIN"), 3);
  EXPECT_EQ(store.getInt("Skin"), 4);
  EXPECT_FALSE(store.hasKey("skin"));
  // Two entries, not three: asking for "skin" neither matched another spelling nor added a key.
  EXPECT_EQ(store.entries().size(), 2u);
}

TEST(PrefStore, ALaterWriteReplacesTheValueAndItsType) {
  tp::PrefStore store;
  store.setInt("k", 1);
  store.setInt("k", 2);
  EXPECT_EQ(store.getInt("k"), 2);
  store.setString("k", "now a text");
  EXPECT_EQ(store.getString("k"), "now a text");
  store.setInt("k", 5);
  EXPECT_EQ(store.getInt("k"), 5);
  // Four writes, from integer to text and back, still leave one entry for the key.
  EXPECT_EQ(store.entries().size(), 1u);
}

TEST(PrefStore, ReadingTheOtherTypeGivesTheDefaultAndWarnsOncePerKey) {
  tp::PrefStore store;
  store.setString("PREVAD", "05/31/2024 14:07:09");
  store.setInt("POINTS", 250);
  tp::LogCapture log;

  // PREVAD is misread twice and POINTS once, yet two warnings are expected, one for each key.
  EXPECT_EQ(store.getInt("PREVAD", 9), 9);
  EXPECT_EQ(store.getInt("PREVAD"), 0);
  EXPECT_EQ(store.getString("POINTS"), "");
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Warning), 2);
  EXPECT_EQ(log.count("\"PREVAD\""), 1);
  EXPECT_EQ(log.count("\"POINTS\""), 1);

  // The stored values are untouched, and a new write of the key warns afresh.
  EXPECT_EQ(store.getString("PREVAD"), "05/31/2024 14:07:09");
  EXPECT_EQ(store.getInt("POINTS"), 250);
  store.setString("PREVAD", "garbage");
  // The result is dropped on purpose; the call is made for its warning, the second to name PREVAD.
  store.getInt("PREVAD");
  EXPECT_EQ(log.count("\"PREVAD\""), 2);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 0);
}

TEST(PrefStore, EntriesListEveryKeyWithItsTypeInKeyOrder) {
  tp::PrefStore store;
  store.setInt("b", -3);
  store.setString("a", "x");
  store.setString("B", "42");
  const auto entries = store.entries();
  ASSERT_EQ(entries.size(), 3u);
  // Order goes by byte value, not by alphabet or insertion: "B" (0x42) sorts before "a" (0x61) and
  // "b" (0x62), though it was written last.
  EXPECT_EQ(entries[0].key, "B");
  EXPECT_FALSE(entries[0].isInt);
  EXPECT_EQ(entries[0].text, "42");
  EXPECT_EQ(entries[1].key, "a");
  EXPECT_FALSE(entries[1].isInt);
  EXPECT_EQ(entries[1].text, "x");
  EXPECT_EQ(entries[2].key, "b");
  EXPECT_TRUE(entries[2].isInt);
  EXPECT_EQ(entries[2].intValue, -3);
}

TEST(InstalledPrefs, AnInMemoryStoreIsThereUntilOneIsInstalled) {
  tp::prefs().setInt("probe", 1);
  EXPECT_EQ(tp::prefs().getInt("probe"), 1);

  auto mine = std::make_unique<tp::PrefStore>();
  mine->setInt("mine", 2);
  // Taken before the move empties `mine`, so the installed store can still be recognised by its
  // address.
  tp::PrefStore* raw = mine.get();
  auto previous = tp::installPrefs(std::move(mine));
  EXPECT_EQ(&tp::prefs(), raw);
  EXPECT_EQ(tp::prefs().getInt("mine"), 2);
  // installPrefs hands the replaced store to the caller, still alive and with its values, so
  // "probe" reads 1 from it.
  EXPECT_EQ(previous->getInt("probe"), 1);

  // Installing nothing puts a fresh in-memory store in place.
  auto replaced = tp::installPrefs(nullptr);
  EXPECT_EQ(replaced.get(), raw);
  EXPECT_FALSE(tp::prefs().hasKey("mine"));
  EXPECT_FALSE(tp::prefs().persistent());
}

}  // namespace
