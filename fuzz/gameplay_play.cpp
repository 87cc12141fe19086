// Reads arbitrary bytes as a gameplay level into the controller, so its name runs the
// scenario, links it as a level start does and plays sixty steps of the rules: no damaged
// level may crash the tick, the orders, the recounts or the end of a level.
#include <cstddef>
#include <cstdint>

#include "engine/fs/byte_stream.h"
#include "level/controller/vorn_widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kiln::ByteStream input;
    input.Assign(data, size);
    cVornWidget scene;
    scene.LoadLevel(input, kLevelVersion);
    scene.AfterLoad();
    scene.OnPlayInput(WIDMSG_UNITS_CHANGED, 0);
    scene.mode = SCENE_PLAY;
    // Every object is clicked once, as a player might, and the orders are cancelled half-way.
    ObjectList clicked;
    scene.FindObjectsByType(clicked, 10, -1);
    for (cObject* object : clicked)
        scene.OnObjectClick(object);
    for (int step = 0; step < 60; ++step) {
        scene.TickPlay();
        if (step == 30)
            scene.OnPlayInput(kiln::WI_MOUSE_DOWN, 2);
    }
    return 0;
}
