#pragma once
// What the running level holds at a frame, as one line: its clock, the random state, the
// stock and every object's layer, type, place, state and animation frame. Two runs of a level
// that part show it at the first frame whose lines differ.
#include <cstdio>
#include <string>

namespace level_play
{

// The line of the running level; empty outside a level.
std::string LevelStateLine();

// Writes the line of every frame to a file.
class StateTrace
{
  public:
    explicit StateTrace(const std::string& path);
    ~StateTrace();
    StateTrace(const StateTrace&) = delete;
    StateTrace& operator=(const StateTrace&) = delete;

    void Write(int frame);

  private:
    std::FILE* out_ = nullptr;
};

} // namespace level_play
