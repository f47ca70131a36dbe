/* Preloaded into two processes that host the same effect, this pins the time of day they
   read, so that an effect seeding its random source from it starts alike in both. */
#include <time.h>

time_t time(time_t* out) {
    const time_t fixed = 1700000000;
    if (out) *out = fixed;
    return fixed;
}
