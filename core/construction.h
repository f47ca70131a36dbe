// The construction-failure protocol between `main` and the effect constructors: a step
// of a constructor that fails marks the construction failed and returns; `main` then
// destroys the half-built object. The mark belongs to the constructing thread, because
// hosts build instances on several threads at once.
#pragma once

namespace orv {

void clearConstructionFailed();
void markConstructionFailed();
bool constructionFailed();

}  // namespace orv
