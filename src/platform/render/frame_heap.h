#pragma once
// A software rasteriser allocates and frees its large frame buffers every frame; with the
// C library's default thresholds each frame hands that memory back to the system and
// takes it again, page fault by page fault (a tenth of a maze frame here).

namespace tp {

// Keeps freed memory in the process for the next frame. Called once a software renderer
// is known to draw the frames; does nothing where the heap never shrinks (the browser).
void keepHeapForFrames();

}  // namespace tp
