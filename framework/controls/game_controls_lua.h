#pragma once
// The layout scripts' constructors of the game's controls: createFaceCtrl, createCupCtrl,
// createAnimationCtrl and createEditorToolbarCtrl (window, name) -> control handle.
struct lua_State;

int CreateFaceCtrlLua(lua_State* L);
int CreateCupCtrlLua(lua_State* L);
int CreateAnimationCtrlLua(lua_State* L);
int CreateEditorToolbarCtrlLua(lua_State* L);
