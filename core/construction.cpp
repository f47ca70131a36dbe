/*
 * Holds a thread_local failure mark that the base constructor clears, failing steps set and
 * callers read.
 */
#include "core/construction.h"

namespace orv {

namespace {
thread_local bool failedOnThisThread = false;
}

void clearConstructionFailed() {
    failedOnThisThread = false;
}

void markConstructionFailed() {
    failedOnThisThread = true;
}

bool constructionFailed() {
    return failedOnThisThread;
}

}  // namespace orv
