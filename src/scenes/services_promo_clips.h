#pragma once
// The short clips of the cross-promotion card, drawn in code frame by frame: the maze
// (a ball gliding through a small maze, colouring the cells it crosses) and the tower
// (a block sliding out of a tower and a new one laid on top).
#include "platform/audio/video_clip.h"

tp::VideoClipPtr mazePromoClip();
tp::VideoClipPtr towerPromoClip();
