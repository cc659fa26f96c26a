#pragma once
// The rewarded video's screen, on a canvas of its own over everything: the clip of the
// other game filling the width, its name, the countdown and a close button.
#include "platform/engine/world.h"
#include "services/own_games.h"
#include "services/rewarded_video.h"

RewardedVideo& placeRewardedVideo(tp::World& world, OwnGames::Game promoted);
