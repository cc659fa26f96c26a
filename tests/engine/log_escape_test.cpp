/*
 * Runs tp::escapeControls over a table of inputs and expected outputs, one test per row. Printable
 * text and well-formed UTF-8 come back byte for byte. Control characters, the C1 ones encoded in
 * UTF-8 included, and bytes that form no valid sequence come back as visible backslash escapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log_escape.h"

namespace {

struct EscapeCase {
  // Used as the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // A std::string, not a C string, so that a row can hold a zero byte: OtherAsciiControls gives
  // its length, 5.
  std::string in;
  std::string out;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class Escaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escaping, LeavesNoControlCharacterAndKeepsPrintableText) {
  EXPECT_EQ(tp::escapeControls(GetParam().in), GetParam().out);
}

// The split in "\x9b" "b" ends the hex escape, which would otherwise take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Escaping,
    ::testing::Values(EscapeCase{"PlainText", "level 3 done", "level 3 done"},
                      EscapeCase{"LineBreaksThatWouldForgeALine", "a\n[error] b\r", "a\\n[error] b\\r"},
                      EscapeCase{"Tab", "a\tb", "a\\tb"},
                      EscapeCase{"TerminalEscape", "\x1b[31mred\x1b[0m", "\\e[31mred\\e[0m"},
                      EscapeCase{"OtherAsciiControls", std::string("a\0b\x07\x7f", 5), "a\\x00b\\x07\\x7f"},
                      EscapeCase{"Utf8Kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xb8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xb8"},
                      EscapeCase{"C1ControlInUtf8", "a\xc2\x9b" "b", "a\\xc2\\x9bb"},
                      EscapeCase{"LoneBytes", "a\xff\x9b" "b", "a\\xff\\x9bb"},
                      EscapeCase{"CutSequence", "a\xe2\x82", "a\\xe2\\x82"},
                      EscapeCase{"OverlongSlash", "\xc0\xaf", "\\xc0\\xaf"},
                      EscapeCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                      EscapeCase{"BeyondUnicode", "\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
