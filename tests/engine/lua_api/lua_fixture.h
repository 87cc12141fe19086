#pragma once
// The application object with its script state and the engine's Lua functions, one window
// "layout" whose handle the scripts see as the global W, and a layout runner that does
// what the game does for every window: run the script, then call its FillWindow with the
// window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/gui/gui.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/script/lua_api.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace lua_api_test
{

class LuaApiFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kiln::g_AppPath = kiln_test::MakeTempFolder();
        kiln::g_StaticPath = kiln::g_AppPath + "/data";
        game = new kiln::cGame();
        kiln::RegisterEngineLuaFunctions();
        window = game->gui->CreateWindow("layout", nullptr);
        SetHandle("W", window);
    }
    void TearDown() override
    {
        delete game;
        kiln::Fonts().clear();
        kiln::Textures().clear();
        kiln::LocaleTexts = kiln::cLocaleTexts();
    }

    lua_State* L() const { return kiln::g_LuaState; }

    // A light userdata global, as the engine hands handles to scripts.
    void SetHandle(const char* name, void* object)
    {
        lua_pushlightuserdata(L(), object);
        lua_setglobal(L(), name);
    }

    // 0 when the text ran without a Lua error.
    int Run(const std::string& text) { return kiln::RunScriptText(text); }

    // Runs a layout script and calls its FillWindow with the window; 0 on success.
    int Layout(const std::string& script, kiln::cWindow* target = nullptr)
    {
        if (int status = Run(script))
            return status;
        lua_getglobal(L(), "FillWindow");
        lua_pushlightuserdata(L(), target ? target : window);
        const int status = lua_pcall(L(), 1, 0, 0);
        if (status)
            lua_pop(L(), 1);
        return status;
    }

    // A global as a number, or -1 when it is not one.
    double Number(const char* name)
    {
        lua_getglobal(L(), name);
        const double v = lua_isnumber(L(), -1) ? lua_tonumber(L(), -1) : -1.0;
        lua_pop(L(), 1);
        return v;
    }
    std::string Type(const char* name)
    {
        lua_getglobal(L(), name);
        const std::string t = lua_typename(L(), lua_type(L(), -1));
        lua_pop(L(), 1);
        return t;
    }
    void* Handle(const char* name)
    {
        lua_getglobal(L(), name);
        void* p = lua_touserdata(L(), -1);
        lua_pop(L(), 1);
        return p;
    }

    kiln::cCtrl* Control(const std::string& name) { return window->GetControl(window->FindControl(name)); }

    void WriteStatic(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path path = kiln::g_StaticPath + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    kiln_test::LogCapture log;
    kiln::cGame* game = nullptr;
    kiln::cWindow* window = nullptr;
};

} // namespace lua_api_test
