#pragma once
#include "DevCommand.h"

// Carries the command out on the simulated device; false when its state
// could not be changed.
bool RunDevCommand(const DevCommand& command);
