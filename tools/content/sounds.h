// Translates a sound recipe into the sox commands that make it.
#pragma once

#include <string>

#include "content/jobs.h"

namespace Content {

// Fills in the commands of a job whose input is the recipe. `file` is for error messages.
void PlanSound(Job& job, const std::string& file);

}  // namespace Content
