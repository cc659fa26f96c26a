#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/input/share.h"

namespace {
// The Clipboard API wants the page in front and a tap just before; a refusal is logged
// by the page and the code stays on the screen to copy by hand.
EM_JS(int, copyInPage, (const char* text), {
  var t = UTF8ToString(text);
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(t).catch(function (e) { console.warn('twinplay: copy refused: ' + e); });
  if (window.twinplay) window.twinplay.copied = t;
  return 1;
});

EM_JS(int, shareInPage, (const char* title, const char* text, const char* link), {
  var data = { title: UTF8ToString(title), text: UTF8ToString(text), url: UTF8ToString(link) };
  if (window.twinplay) window.twinplay.shared = data;
  if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return 0;
  navigator.share(data).catch(function () {});  // the player closed the sheet
  return 1;
});

EM_JS(char*, pageLinkInPage, (const char* query), {
  var address = location.origin + location.pathname + '?' + UTF8ToString(query);
  return stringToNewUTF8(address);
});

EM_JS(char*, askInPage, (const char* prompt), {
  var answer = window.prompt(UTF8ToString(prompt));
  return answer === null ? 0 : stringToNewUTF8(answer);
});

std::string taken(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}
}  // namespace

namespace tp::Share {
namespace {
std::string g_copied;
}

bool copy(const std::string& text) {
  g_copied = text;
  return copyInPage(text.c_str()) != 0;
}

const std::string& lastCopied() { return g_copied; }

// The page reads the clipboard only from a paste into its own text entry (askForText).
std::string pasted() { return {}; }

bool offer(const std::string& title, const std::string& text, const std::string& link) {
  return shareInPage(title.c_str(), text.c_str(), link.c_str()) != 0;
}

std::string pageLink(const std::string& query) { return taken(pageLinkInPage(query.c_str())); }

bool askForText(const std::string& prompt, std::string& answer) {
  char* text = askInPage(prompt.c_str());
  if (!text) return false;
  answer = taken(text);
  return true;
}

}  // namespace tp::Share
