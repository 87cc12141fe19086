#pragma once
// How the game object reaches what the subsystems above it build: the scene widgets, the
// shared weather and the comics set-up. The executable fills the links it has; a link left
// null means that part is not built, and the game object says so in the log and goes on
// without it.
#include <memory>
#include <string>

namespace kiln
{
class cWidget;
class cWindowFunction;
class RenderBatch;
} // namespace kiln

class cComicsWidget;
class Weather;

struct GardenLinks {
    // The scene widgets, each entering the application's widget list as it is made.
    kiln::cWidget* (*makeMenuScene)() = nullptr;
    kiln::cWidget* (*makeMapScene)() = nullptr;
    kiln::cWidget* (*makeLevelScene)() = nullptr;
    kiln::cWidget* (*makeAchieveScene)() = nullptr;
    cComicsWidget* (*makeComicsScene)() = nullptr;

    // The gameplay scene's labels take their look from a window's label and frame.
    void (*setTextTemplate)(kiln::cWidget* scene, const std::string& window, const std::string& label,
                            const std::string& frame) = nullptr;
    // The tutorial hint window function handed to the gameplay scene (not owned by it).
    void (*setTrainWindowFunction)(kiln::cWidget* levelScene, kiln::cWindowFunction* train) = nullptr;
    // Prepares the comics scene: pictures, font, caption keys (both lists ";"-separated) and
    // the screen that follows.
    void (*setupComics)(cComicsWidget* comics, const std::string& pictures, const std::string& font,
                        const std::string& captions, const std::string& nextScreen) = nullptr;

    // The window functions of the level editor's windows ("freeze", "object", "name"); null
    // for any other window, which then gets the screens' own.
    std::unique_ptr<kiln::cWindowFunction> (*makeEditorWindowFunction)(const std::string& window) = nullptr;

    // The weather particles the scenes share, owned by the game object.
    Weather* (*makeWeather)() = nullptr;
    void (*deleteWeather)(Weather* weather) = nullptr;
    void (*initWeather)(Weather* weather, kiln::RenderBatch* batch) = nullptr;
};
