#pragma once
// The cup won on a level (0 gold, 1 silver, 2 bronze): hidden until shown, it pops in from
// twice its size and transparent to its size, opaque, over 0.7 s.
#include "framework/controls/sprite_ctrl.h"
#include "framework/game/texture_info_ex.h"

// Where and how a cup is drawn.
struct CupQuad {
    kiln::Rect rect;
    float alpha = 1.0f;
};

class cCupCtrl : public cSpriteCtrl
{
  public:
    cCupCtrl(const std::string& name, kiln::cWindow* window);

    void Render() override;
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int part) override;
    const char* GetClassName() const override { return "cCupCtrl"; }

    virtual void ShowCup(int grade);
    virtual void HideCup();

    // False when nothing is drawn (a grade outside 0 to 2 or a cup without texture).
    bool GetQuad(CupQuad* quad) const;
    int Grade() const { return grade; }

  protected:
    void Advance(float seconds) override;

  private:
    static constexpr float kPopTime = 0.7f;
    SpriteInfoEx cups[3];
    int grade = 0;
    float popTimer = 0.0f;
};
