#pragma once
// The card that promotes the other game of the app: its clip playing, its name and a
// pulsing "PLAY" badge. A tap opens the game's store page, which the app claims for
// its own games (OwnGames) and opens inside itself.
#include "platform/engine/world.h"
#include "platform/ui/ui_rect.h"
#include "services/own_games.h"
#include "services/self_ads_carroussel.h"

selfAdsCarroussel& placePromoCard(tp::SceneObject& parent, const tp::UiRect& rect, OwnGames::Game promoted);
