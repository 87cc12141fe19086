#pragma once
// What the editor palette calls on the focused scene widget when an item is picked: the
// scene widgets implement it.
#include <string>

class cEditorCommandTarget
{
  public:
    virtual ~cEditorCommandTarget() = default;
    virtual void PostEditorCommand(int kind, const std::string& name, int index) = 0;
};
