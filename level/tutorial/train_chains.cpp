#include "level/tutorial/train_chains.h"

namespace
{

using TrainMaker = std::unique_ptr<cTrain> (*)();

struct FirstStepRow {
    const char* level;
    TrainMaker make;
};

// The fifteen tutorial levels; a row's maker comes with its chain, and until then the level
// starts without a tutorial.
const FirstStepRow kFirstSteps[] = {
    {"000", nullptr}, {"029", nullptr}, {"032", nullptr}, {"037", nullptr}, {"011", nullptr},
    {"036", nullptr}, {"035", nullptr}, {"001", nullptr}, {"021", nullptr}, {"010", nullptr},
    {"003", nullptr}, {"019", nullptr}, {"009", nullptr}, {"020", nullptr}, {"025", nullptr},
};

} // namespace

std::unique_ptr<cTrain> MakeFirstTrainStep(const std::string& levelName)
{
    for (const FirstStepRow& row : kFirstSteps)
        if (levelName == row.level)
            return row.make ? row.make() : nullptr;
    return nullptr;
}
