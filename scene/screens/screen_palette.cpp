/*
 * Plays the one-shot click that editor commands share.
 */
#include "scene/screens/screen_palette.h"

#include "engine/sound/sound.h"

void PlayClick()
{
    kiln::PlaySoundOnce("click");
}
