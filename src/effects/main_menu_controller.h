#pragma once
// MainMenuController: marks a menu for the scene; it has no steps.
#include "platform/engine/world.h"

class MainMenuController : public tp::BehaviourOf<MainMenuController> {};
