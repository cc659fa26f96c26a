#pragma once
// The camera rig of the tower game: the camController on the scene's main camera.
class camController;

camController* mainCameraRig();
