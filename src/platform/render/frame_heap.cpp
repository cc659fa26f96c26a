#include <malloc.h>

#include "platform/render/frame_heap.h"

namespace tp {

void keepHeapForFrames() {
  // Freed blocks up to 32 MB go back to the heap instead of being unmapped, and the heap
  // gives its top back only past 64 MB: both well above one frame's buffers.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace tp
