#pragma once
// The first step of a level's tutorial chain, by the level's name.
#include <memory>
#include <string>

#include "level/tutorial/train.h"

// Null for a level without a tutorial chain.
std::unique_ptr<cTrain> MakeFirstTrainStep(const std::string& levelName);
