#pragma once
// The app's sounds, synthesised in code: short effects and two music loops. A clip is
// rendered on its first call and the same clip is returned after, so scene builders may
// ask for them on every load. Every clip peaks at -3 dBFS and is the same on every run.
#include <chrono>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sounds {

using tp::AudioClipPtr;

// The pitch of bubble `index`: a major pentatonic scale rising from G4, one step per
// index (negative indices give the lowest).
float bubbleHz(int index);
// A short pitched blip with a quick downward glide onto bubbleHz(index).
AudioClipPtr bubble(int index);
// bubble(0) .. bubble(count - 1).
std::vector<AudioClipPtr> bubbles(int count);

AudioClipPtr completionChime();  // a soft rising arpeggio of bells, about 1.8 s
AudioClipPtr click();            // a light, bright tap
AudioClipPtr clickBack();        // a lower, falling tap for going back
AudioClipPtr clickDenied();      // a low double buzz
AudioClipPtr coin();             // a bright two-note ping
AudioClipPtr pickBlock();        // a wooden knock
AudioClipPtr tickTack();         // alternating high and low clicks, 1 s
AudioClipPtr blast();            // a thump under a noise burst with a long, darkening tail
AudioClipPtr buy();              // a cheerful rising triad
AudioClipPtr whoosh();           // a swell of airy noise sweeping up and back down

// Stereo loops of four bars that repeat without a seam.
AudioClipPtr musicCalm();        // soft pads under a slow arpeggio, 9.6 s
AudioClipPtr musicPlayful();     // a light mallet tune over a walking bass, about 8.6 s
// Renders more of both loops, for about `budget` at most; true once both are whole. A
// loop asked for before then finishes at once, the same clip either way.
bool prepareMusic(std::chrono::duration<double> budget);

}  // namespace sounds
