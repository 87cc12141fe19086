#pragma once
// A sprite of a scene whose behaviour its type string chooses: still, animated,
// cross-faded, played at random, scrolled, swaying like a tree or a snowman, bobbing like
// a ship, or one of two special pieces.
#include <string>
#include <vector>

#include "scene/objects/object.h"

enum DecorType : int {
    DECOR_NONE = 0,
    DECOR_SIMPLE = 1,
    DECOR_ANIM = 2,
    DECOR_FADE = 3,
    DECOR_RAND = 4,
    DECOR_OFFSET = 5,
    DECOR_TREE = 6,
    DECOR_SNOWMAN = 7,
    DECOR_WAVE = 8,
    DECOR_COFFEE = 9,
    DECOR_BAT = 10,
};

struct WaveChannel {
    float phase = 0.0f;
    float speed = 1.0f;
    float amplitude = 0.0f;
};

// What a decor type string says, read the way SetType reads it: the kind (DECOR_NONE for
// a word it does not know), the ";"-separated arguments after "=" and the text after "=",
// and whether the sprite and every number the kind needs are there.
struct DecorTypeParse {
    int kind = DECOR_NONE;
    std::vector<std::string> args;
    std::string rest;
    bool complete = false;
};

DecorTypeParse ParseDecorType(const std::string& value);

class cDecor : public cObject
{
  public:
    explicit cDecor(cBaseWidget* owner);
    ~cDecor() override;

    void Tick() override;
    void Update(float dt) override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 2; }
    bool IsObjectType(int kind) const override { return kind == 2 || kind == 1; }
    void SetType(const std::string& value) override;
    Quad GetQuad(int frame) const override;
    bool Load(kiln::ByteStream& stream, int version) override;
    bool Save(kiln::ByteStream& stream) override;
    // A wave's angle is its wobble; the angle it was placed at is kept apart and saved.
    void SetAngle(float value) override;
    float GetAngle() const override;

    virtual void PickRandom();
    virtual void DrawSwing();

    int kind = DECOR_NONE;
    std::vector<float> bandStarts;
    kiln::vec2 scrollSpeed;
    float phase = 0.0f;
    float swingLow = 0.0f, swingHigh = 0.0f;
    float swingSpeed = 1.0f;
    WaveChannel wave[3];
    float flapTimer = 0.0f;
    bool flapFlag = false;
    float placedAngle = 0.0f;

  private:
    void SetUp(int newKind, const std::vector<std::string>& args, const std::string& rest);
    void TickSwing(float dt);
};
