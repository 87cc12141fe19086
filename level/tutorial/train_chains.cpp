#include "level/tutorial/train_chains.h"

#include "level/tutorial/train000.h"
#include "level/tutorial/train011.h"
#include "level/tutorial/train035.h"
#include "level/tutorial/train036.h"
#include "level/tutorial/train037.h"
#include "level/tutorial/train_info.h"

namespace
{

using TrainMaker = std::unique_ptr<cTrain> (*)(cVornWidget*);

template <class Step> std::unique_ptr<cTrain> Make(cVornWidget* level)
{
    return std::make_unique<Step>(level);
}

struct FirstStepRow {
    const char* level;
    TrainMaker make;
};

// The fifteen tutorial levels.
const FirstStepRow kFirstSteps[] = {
    {"000", Make<train000::cTakeTree>},       {"029", Make<train029::cGoblinInfo>},
    {"032", Make<train032::cAltarEnemyInfo>}, {"037", Make<train037::cAddWorker>},
    {"011", Make<train011::cSaveWorker>},     {"036", Make<train036::cSuccubInfo>},
    {"035", Make<train035::cNightTimer>},     {"001", Make<train001::cBuildTower>},
    {"021", Make<train021::cLighthouseInfo>}, {"010", Make<train010::cAchieve0>},
    {"003", Make<train003::cGoblinInfo>},     {"019", Make<train019::cTowerEnemyInfo>},
    {"009", Make<train009::cAltarEnemyInfo>}, {"020", Make<train020::cTankInfo>},
    {"025", Make<train025::cBanditInfo>},
};

} // namespace

std::unique_ptr<cTrain> MakeFirstTrainStep(const std::string& levelName, cVornWidget* level)
{
    for (const FirstStepRow& row : kFirstSteps)
        if (levelName == row.level)
            return row.make(level);
    return nullptr;
}
