#pragma once
// The engine's application object.
namespace kiln {

class cGame;

// The process-wide application pointer: set while cGame's constructor runs, cleared at the
// end of its destructor. Log calls write only while it is set.
extern cGame* g_Game;

} // namespace kiln
