/*
 * Gives the shared controller pointer and speed factors their definitions and start values.
 */
#include "units/base/level_controller.h"

cLevelController* g_LevelController = nullptr;

float GoblinWorkRate = 0.2f;
float TankTimeFactor = 1.0f;
float BanditSpeedFactor = 1.0f;
