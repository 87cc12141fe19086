#pragma once
// A player who plays a level by its plan with the mouse and keys only, through SDL's queue:
// it reads the scene in process, and every half second of game time reacts to what needs a
// hand (an enemy at a worker, a frozen worker, prisoners, a hint waiting for a key) and then
// looks at its goals. A click aims the pointer at the object first and presses only once the
// level's hover has found it.
#include <SDL.h>

#include <deque>
#include <string>

#include "plan.h"
#include "scene/objects/game_object.h"

namespace level_play
{

class ScriptedPlayer
{
  public:
    // Frames between two looks: half a second of 30 Hz steps.
    static constexpr int kLookFrames = 15;

    explicit ScriptedPlayer(Plan plan);

    // One frame of the run; true once the level has ended (results or game over shown) or
    // its time has run out, when no cup worth having is left to play for.
    bool Frame();

    // Asks for a click on the object; one already waiting is not asked twice. False when
    // refused (bells on "009", objects gone).
    bool Click(cGameObject* object);
    // Asks for a click at a world point of the object (a seat of a plant): pressed once the
    // hover has found the object there.
    bool ClickAt(cGameObject* object, const kiln::vec2& world);
    // Whether a click on the object is waiting or being aimed.
    bool Pending(const cObject* object) const;
    // Clicks asked for and not yet given.
    int PendingClicks() const;
    // Workers free for a job, less the marks waiting for one and the clicks not yet given.
    int SpareWorkers() const;
    void Key(SDL_Keycode key);

    bool Won() const;
    bool GameOver() const;
    bool GaveUp() const;
    // Where the run stands: the goal, the clock, the stock, the tasks and the workers.
    std::string Status() const;

    int clicks = 0;
    int looks = 0;
    // Frames between two status lines on the standard output; 0 prints none.
    int traceFrames = 0;
    int frame = 0;

  private:
    void Look();
    void React();
    void RunGoals();
    void StepAim();
    void AimNext();
    void ReactToEnemies();
    void ReactToFrozenWorkers();
    void ReactToPrisoners();
    void ReactToHint();

    Plan plan_;
    size_t next_ = 0;
    std::vector<GoalPtr> lasting_;
    struct Aim {
        cGameObject* object = nullptr;
        kiln::vec2 point;
        bool atPoint = false;
    };
    bool Ask(const Aim& aim);

    std::deque<Aim> waiting_;
    cGameObject* aimed_ = nullptr;
    kiln::vec2 point_;
    int aimFrame_ = 0;
    int tries_ = 0;
    int wakeAt_ = 0;
    bool seeded_ = false;
};

// The fixed seed of the game's random generator for scripted runs.
inline constexpr uint32_t kScriptedSeed = 20260;

} // namespace level_play
