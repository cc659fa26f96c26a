/*
 * Creation starts a routine that waits once and then destroys the object.
 */
#include "maze/destroy_after_seconds.h"

void destroyAfterSeconds::created() { startRoutine(removal()); }

tp::Routine destroyAfterSeconds::removal() {
  co_await tp::waitSeconds(delayTime);
  tp::destroy(object());
}
