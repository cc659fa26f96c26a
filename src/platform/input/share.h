#pragma once
// Handing a text to the player's other apps: the system clipboard, the device's share
// sheet where there is one, and a link to this page (in the browser). Reading back the
// clipboard gives a paste. A text given here is only ever copied or shown, never opened.
#include <string>

namespace tp::Share {

// Copies `text` to the clipboard; false when the system has none (no window, or the
// browser refused). The text is kept all the same (lastCopied).
bool copy(const std::string& text);
// What this run copied last (empty before any copy).
const std::string& lastCopied();
// The clipboard's text for a paste; empty when there is none.
std::string pasted();
// Offers `text` and `link` to the device's share sheet (the browser's Web Share API);
// false where there is none.
bool offer(const std::string& title, const std::string& text, const std::string& link);
// The address of this page with `query` (e.g. "challenge=ABC") as its query, in the
// browser; empty on the desktop, which has no page.
std::string pageLink(const std::string& query);
// Asks for a line of text with the system's own text entry where the keyboard is on the
// screen (the browser); false where the game's own field takes keys instead.
bool askForText(const std::string& prompt, std::string& answer);

}  // namespace tp::Share
