#pragma once
// The program's entry code. The executable calls it; end-to-end tests call it too, with
// the same platform layer, and may hand in hooks of their own.
namespace kiln {

int RunGame(int argc, char** argv);

} // namespace kiln
