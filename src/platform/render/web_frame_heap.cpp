#include "platform/render/frame_heap.h"

namespace tp {

// The page's memory only grows: there is nothing to hand back, so nothing to keep.
void keepHeapForFrames() {}

}  // namespace tp
