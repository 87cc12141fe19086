#pragma once
// The receiver of every event addressed to a window. The default handling turns window
// events into control events; screens derive from it and call it for what they leave.
namespace kiln
{

class cWindow;

class cWindowFunction
{
  public:
    virtual ~cWindowFunction() = default;

    // 1 means handled: the GUI's input walk stops at this window.
    virtual int OnEvent(cWindow* window, int code, int p1, int p2);
};

} // namespace kiln
