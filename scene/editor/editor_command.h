#pragma once
// What the level editor of every scene shares: its state flags, the record a palette click
// delivers, and the keys it answers to.
#include <string>

enum EditorFlag : int {
    EF_BAND = 1, // a rubber band is being drawn
    EF_DRAG = 2, // the selection follows the mouse
    EF_INFO = 4, // the info overlay is shown
};

struct EditorCommand {
    int type;
    std::string command;
    int index;
};

// Virtual keys of the editor.
enum EditorKey : int {
    EK_BACK = 0x08,
    EK_TAB = 0x09,
    EK_RETURN = 0x0D,
    EK_ESCAPE = 0x1B,
    EK_LEFT = 0x25,
    EK_UP = 0x26,
    EK_RIGHT = 0x27,
    EK_DOWN = 0x28,
    EK_DELETE = 0x2E,
    EK_0 = 0x30,
    EK_9 = 0x39,
    EK_PLUS = 0xBB,
    EK_COMMA = 0xBC,
    EK_MINUS = 0xBD,
    EK_PERIOD = 0xBE,
};

// How long a failed save stays in the overlay, in seconds.
inline constexpr float kEditorNoticeSeconds = 4.0f;
// The font of the overlay's texts and notices.
inline constexpr const char* kEditorFont = "a_fontsystem9";
