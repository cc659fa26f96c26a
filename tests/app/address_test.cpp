#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/address.h"
#include "platform/app/app.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

TEST(Address, WellFormedAddressesOfTheAllowedSchemesAreAccepted) {
  const char* accepted[] = {
      "https://example.com",
      "http://example.com/",
      "HTTPS://Example.COM/Path",
      "https://example.com:8443/a/b?c=d&e=f#top",
      "https://sub.example-site.org/%E2%82%AC?q=a+b",
      "https://192.168.1.20/",
      "https://[2001:db8::1]:8080/x",
      "https://example.com/a;b&c=$(id)",
      "market://details?id=com.example.game",
      "market://details?id=com.example.swipe_maze2",
      "market://details?id=app",
      "mailto:player@example.com",
      "mailto:player@example.com?subject=Hello%20there",
  };
  for (const char* a : accepted) EXPECT_TRUE(tp::isWellFormedAddress(a)) << a;
}

TEST(Address, AnythingElseIsRefused) {
  const std::string refused[] = {
      "",
      "example.com",
      "://example.com",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/",
      "xdg-open://x",
      "-https://example.com",
      "https:example.com",
      "https://",
      "https:///path",
      "https://-flag.example.com",
      "https://.example.com",
      "https://user@example.com/",
      "https://user:secret@example.com/",
      "https://example.com:/",
      "https://example.com:123456/",
      "https://example.com:80a/",
      "https://exa_mple.com/",
      "https://example.com/a b",
      "https://example.com/\ttab",
      "https://example.com/line\nbreak",
      std::string("https://example.com/\0nul", 24),
      "https://example.com/\x7f",
      "https://example.com/caf\xc3\xa9",
      "https://example.com/\"quoted\"",
      "https://example.com/<tag>",
      "https://example.com/a\\b",
      "https://example.com/%",
      "https://example.com/%4",
      "https://example.com/%zz",
      "https://example.com/{x}|`^",
      "market://details?id=",
      "market://details?id=com..example",
      "market://details?id=com.example.",
      "market://details?id=.com.example",
      "market://details?id=1com.example",
      "market://details?id=com.example&x=1",
      "market://details?id=com.example/../x",
      "market://search?q=game",
      "market:details?id=com.example",
      "mailto:",
      "mailto:@example.com",
      "mailto:player",
      "mailto:player@",
      "mailto:a@b@c",
      "https://example.com/" + std::string(3000, 'a'),
  };
  for (const auto& a : refused) EXPECT_FALSE(tp::isWellFormedAddress(a)) << '"' << a << '"';
}

class OpenAddress : public ::testing::Test {
 protected:
  void TearDown() override {
    removeHandlers();
    tp::App::setSystemHandlerForTesting({});
  }
  void removeHandlers() {
    for (int id : handlers_) tp::App::removeAddressHandler(id);
    handlers_.clear();
  }
  void add(tp::App::AddressHandler h) { handlers_.push_back(tp::App::addAddressHandler(std::move(h))); }
  std::vector<tp::App::HandlerId> handlers_;
};

TEST_F(OpenAddress, TheAppsOwnHandlerGetsTheAddressFirstAndCanClaimIt) {
  // A program that can't start: reaching the system's handler shows as LaunchFailed.
  tp::App::setSystemHandlerForTesting("/nonexistent/opener");
  std::vector<std::string> seen;
  add([&](const std::string& a) {
    seen.push_back("first " + a);
    return false;
  });
  add([&](const std::string& a) {
    seen.push_back("own " + a);
    return a.rfind("market://details?id=com.twinplay.", 0) == 0;
  });
  add([&](const std::string& a) {
    seen.push_back("last " + a);
    return true;
  });

  EXPECT_EQ(tp::App::openAddress("market://details?id=com.twinplay.tower"), tp::App::OpenResult::HandledInApp);
  EXPECT_EQ(seen, (std::vector<std::string>{"first market://details?id=com.twinplay.tower",
                                            "own market://details?id=com.twinplay.tower"}));

  seen.clear();
  EXPECT_EQ(tp::App::openAddress("not an address"), tp::App::OpenResult::Refused);
  EXPECT_TRUE(seen.empty()) << "a malformed address reached a handler";

  // Once every handler is gone, a well-formed address goes to the system's handler.
  removeHandlers();
  tp::LogCapture log;
  EXPECT_EQ(tp::App::openAddress("https://example.com/"), tp::App::OpenResult::LaunchFailed);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 1);
  // The line says which address and what failed: here, the program that did not start.
  EXPECT_TRUE(log.contains("https://example.com/ was not opened: can't start /nonexistent/opener (")) << log.lines().front().text;
  EXPECT_TRUE(seen.empty());
}

TEST_F(OpenAddress, TheSystemHandlerGetsTheAddressAsOneArgumentUntouched) {
  testing_support::TempDir dir;
  const std::string script = dir.file("opener");
  {
    // Writes its arguments one per line, then moves the file in place in one step.
    std::ofstream out(script);
    out << "#!/bin/sh\nd=$(dirname \"$0\")\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.tmp\"\n"
           "mv \"$d/args.tmp\" \"$d/args\"\n";
  }
  chmod(script.c_str(), 0700);
  tp::App::setSystemHandlerForTesting(script);

  const std::string address = "https://example.com/a;b&c=$(id)'x'*";
  ASSERT_EQ(tp::App::openAddress(address), tp::App::OpenResult::Launched);

  const auto args = dir.path() / "args";
  for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(args);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), address + "\n");
}

}  // namespace
