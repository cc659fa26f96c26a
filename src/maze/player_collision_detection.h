#pragma once
// Marks the maze ball: controls finds the ball's rigid body as the body of this object.
#include "platform/engine/world.h"

class playerCollisionDetection : public tp::BehaviourOf<playerCollisionDetection> {};
