// The game object's services: screen windows, the message box, drawing, the cursor.
#include "framework/game/middle.h"

#include "engine/app/game.h"
#include "engine/app/winmain.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_events.h"
#include "engine/gui/locale_texts.h"
#include "engine/gui/window.h"
#include "engine/gui/window_function.h"
#include "engine/log/log.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/render/text_layout.h"
#include "engine/script/script.h"
#include "engine/text/strings.h"
#include "framework/game/message_box_link.h"

using namespace kiln;

namespace
{

// Null both without a game object and when the game has no GUI yet, so callers make one check.
cGUI* Gui()
{
    return g_Game ? g_Game->gui : nullptr;
}

// The picture of a message box: one icon flag alone picks it, anything else gives none.
std::string MessageBoxIcon(int flags)
{
    switch (flags & 0xFF) {
    case MB_ICON_ERROR:
        return "icon_error";
    case MB_ICON_INFO:
        return "icon_info";
    case MB_ICON_WARNING:
        return "icon_warning";
    case MB_ICON_QUESTION:
        return "icon_question";
    default:
        return std::string();
    }
}

} // namespace

// The window's function object passes to the GUI; the returned pointer is not the caller's to
// delete. Null means there is no GUI or it refused the window. A failing layout script still gives
// a window, only less filled.
kiln::cWindow* cMiddle::CreateWindow(const std::string& name, const std::string& layoutFile,
                                     std::unique_ptr<kiln::cWindowFunction> function)
{
    cGUI* gui = Gui();
    if (!gui)
        return nullptr;
    cWindow* window = gui->CreateWindow(name, std::move(function));
    if (!window)
        return nullptr;
    // The file runs first so that its FillWindow is the global fetched next. It receives the
    // window as a light userdata handle.
    if (luafile(PathRecord(layoutFile)) == 0 && g_LuaState) {
        lua_State* L = g_LuaState;
        lua_getglobal(L, "FillWindow");
        lua_pushlightuserdata(L, window);
        // A failed call leaves one error value on the Lua stack. Popping it keeps the stack level
        // for whoever runs next.
        if (lua_pcall(L, 1, 0, 0) != 0)
            lua_pop(L, 1);
    }
    // The texts are set before the window is told that it is filled. Both events go out even when
    // the script failed.
    if (window->function) {
        window->function->OnEvent(window, WE_LOCALE_CHANGED, 0, 0);
        window->function->OnEvent(window, WE_FILLED, 0, 0);
    }
    return window;
}

// Returns 1 when the window was shown and 0 otherwise, the reverse of the GUI's own convention,
// where 0 means success.
int cMiddle::ShowScreenWindow(const std::string& name, int mode)
{
    cGUI* gui = Gui();
    // A window that does not exist changes nothing: the shown windows stay, and so does
    // the mode that tells the options window where it was opened from.
    if (!gui || !gui->FindWindow(name)) {
        LogMessage("cMiddle", LOG_WARNING, "ShowScreenWindow: window '%s' not found", name);
        return 0;
    }
    // Hiding comes before the new mode is stored, so close handlers that ask for the mode still
    // read the previous one, while the window being opened reads the new one.
    HideScreenWindows();
    screenWindowMode = mode;
    return gui->ShowWindow(name) == 0 ? 1 : 0;
}

// Nothing is hidden directly: each visible window gets WE_CLOSE and its function does the rest. A
// window without a function therefore stays up, and level_achieve is passed over on purpose.
void cMiddle::HideScreenWindows()
{
    cGUI* gui = Gui();
    if (!gui)
        return;
    const auto& windows = gui->GetWindows();
    for (cWindow* w = windows.empty() ? nullptr : windows.begin()->second.get(); w; w = gui->NextWindow(w))
        if (w->name != "level_achieve" && gui->IsWindowVisible(w->name) && w->function)
            w->function->OnEvent(w, WE_CLOSE, 0, 0);
}

// The return value tells whether the result belonged to the message box, not whether a command
// ran. An unknown verb does nothing and still returns true.
bool cMiddle::OnMessageBoxResult(const std::string& windowName)
{
    if (windowName != "messagebox")
        return false;
    if (!messageBox)
        return true;
    // The command is a verb with optional arguments after commas. "delete,3,1" splits into the
    // verb delete and the rest "3,1", which then gives 3 as the player to delete and 1 as the
    // player to switch to.
    const auto [verb, rest] = SplitPair(messageBox->GetCommand(), ",");
    const int result = messageBox->GetResult();
    if (verb == "delete") {
        if (result == 0) {
            const auto [deleteId, switchId] = SplitPair(rest, ",");
            // The switch comes before the deletion, so the player being deleted is no longer the
            // current one when its data goes.
            SwitchPlayer(switchId);
            DeletePlayer(deleteId);
        }
        // The profile list returns after either answer, so a refused deletion leads back to it as
        // well.
        ShowScreenWindow("profile_select", 1);
    } else if (verb == "profile_select" || verb == "profile_new" || verb == "profile_add") {
        // For these commands the verb is itself the name of the window to show.
        ShowScreenWindow(verb, 1);
    } else if (verb == "exit_game") {
        if (result == 0)
            RunCommand("exit");
        else
            ShowScreenWindow("menu", 1);
    }
    return true;
}

int cMiddle::GetScreenWindowMode()
{
    return screenWindowMode;
}

// The low byte of the flags picks the icon and the next byte the set of buttons, so one value of
// each kind can be combined with OR. The command is kept in the box until OnMessageBoxResult reads
// it back.
void cMiddle::MessageBox(int flags, const std::string& text, const std::string& command)
{
    if (messageBox) {
        const std::string icon = MessageBoxIcon(flags);
        messageBox->SetTexts(text, std::string());
        messageBox->SetImages(icon, icon);
        switch (flags & 0xFF00) {
        case MB_BUTTONS_OK:
            messageBox->SetButtons(LocaleTexts.Lookup("Ok"), std::string());
            break;
        case MB_BUTTONS_OK_CANCEL:
            messageBox->SetButtons(LocaleTexts.Lookup("Ok"), LocaleTexts.Lookup("Cancel"));
            break;
        case MB_BUTTONS_YES_NO:
            messageBox->SetButtons(LocaleTexts.Lookup("Yes"), LocaleTexts.Lookup("No"));
            break;
        // An unknown button set leaves the labels from the previous message in place.
        default:
            break;
        }
        messageBox->SetCommand(command);
    }
    ShowScreenWindow("messagebox", 1);
}

kiln::RenderBatch* cMiddle::GetBatch()
{
    return g_Game ? g_Game->batch : nullptr;
}

SpriteInfoEx cMiddle::GetSpriteInfoEx(const std::string& name)
{
    // An empty name means no sprite, so it returns an empty record without a warning.
    if (name.empty())
        return SpriteInfoEx();
    // Indexing the map adds an empty entry for an unknown name, so code that walks the registry
    // has to expect null sheets. The record built from null has no texture, which triggers the
    // warning.
    SpriteInfoEx info = MakeSpriteInfoEx(TextureInfoExSheets()[name].get());
    if (!info.texture)
        LogMessage("cGarden::GetSpriteInfoEx", LOG_WARNING, "SpriteEx with area %s not found", name);
    return info;
}

void cMiddle::DrawSystemText(const std::string& text, float x, float y)
{
    RenderBatch* batch = GetBatch();
    const FontPtr font = FindFont("a_fontsystem9");
    if (!batch || !font)
        return;
    // The point is the centre of the text. With a measured width of 100 and an offset of 2, x =
    // 400 places the text at 348, so its visible left edge falls at 350.
    const Rect box = MeasureText(text, font.get(), true);
    batch->AddColoredText(font.get(), text, vec2(x - box.w * 0.5f - box.x, y - box.h * 0.5f), nullptr);
}

// Finds the side bars around a 4:3 picture. A 1920 x 1080 viewport has a 4:3 width of 1440, giving
// bars of (1920 - 1440) / 2 = 240. A viewport already narrowed to 1440 at x = 240 takes the second
// path and gives the same 240 and 1440.
WidescreenBorders cMiddle::ComputeWidescreenBorders(int viewportX, int viewportWidth, int viewportHeight)
{
    const int w43 = static_cast<int>(static_cast<float>(viewportHeight) * 1.3333334f);
    if (w43 < viewportWidth)
        return WidescreenBorders{(viewportWidth - w43) / 2, w43};
    return WidescreenBorders{viewportX, viewportWidth};
}

void cMiddle::AddWidescreenQuads(kiln::RenderBatch* batch, const WidescreenBorders& borders, int height)
{
    const float border = static_cast<float>(borders.border);
    const float h = static_cast<float>(height);
    batch->AddQuad(widescreenTexture, Rect(0.0f, 0.0f, 1.0f, 1.0f), 0xFFFFFFFFu, Rect(0.0f, 0.0f, border, h));
    // The negative texture width mirrors the picture, so the right bar is the left one reflected.
    // It starts where the content ends: 240 + 1440 = 1680 in the example above.
    batch->AddQuad(widescreenTexture, Rect(1.0f, 0.0f, -1.0f, 1.0f), 0xFFFFFFFFu,
                   Rect(border + static_cast<float>(borders.content), 0.0f, border, h));
}

void cMiddle::DrawWidescreenBorders(kiln::RenderBatch* batch)
{
    if (!batch || !g_Render)
        return;
    plat::RECT client;
    plat::GetClientRect(g_hWnd, &client);
    const IntRect& viewport = g_Render->viewport;
    // Worked out before Begin2D, because viewport refers to the renderer's own rectangle and would
    // follow any change made to it.
    const WidescreenBorders borders = ComputeWidescreenBorders(viewport.x, viewport.width, viewport.height);
    // The 2D space takes the size of the whole client area, so the bars are placed in window
    // pixels rather than inside the game's viewport.
    g_Render->Begin2D(static_cast<float>(client.right - client.left),
                      static_cast<float>(client.bottom - client.top), false);
    batch->Clear();
    AddWidescreenQuads(batch, borders, viewport.height);
    // The quads are drawn while this 2D setup is active; the vertex format and full viewport are
    // set for later drawing only afterwards.
    batch->Flush();
    g_Render->SetVertexFormat(kBatchVertexFormat);
    const IntRect& area = g_Render->fullArea;
    g_Render->SetViewport(area.x, area.y, area.width, area.height);
}

kiln::cWidget* cMiddle::GetFocusedWidget()
{
    return g_Game ? g_Game->focusedWidget : nullptr;
}

// The position is converted in place to GUI coordinates. Without a GUI the unconverted position is
// returned.
kiln::vec2 cMiddle::GetCursorPos()
{
    int x = 0, y = 0;
    GetCursorPosition(&x, &y);
    if (cGUI* gui = Gui())
        gui->ScreenToGui(x, y);
    return vec2(static_cast<float>(x), static_cast<float>(y));
}

void cMiddle::ChangeScreen(const std::string& to, const std::string& from)
{
    // The framework has no screens of its own; the game's object switches them.
    (void)to;
    (void)from;
}
