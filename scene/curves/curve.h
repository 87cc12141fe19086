#pragma once
// Keyframe curves over 2D points: a step curve through sorted keys, and the Catmull-Rom
// spline through the same keys with its derivatives and a choice of end behaviour.
#include <vector>

#include "engine/core/geometry.h"

class curve
{
  public:
    curve() = default;
    virtual ~curve() = default;

    // Inserts before any key with an equal or later time; returns the key's index.
    virtual int AddKey(const kiln::vec2& value, float time);
    // The index must name a key.
    virtual void RemoveKey(int index);
    virtual void Clear();
    virtual kiln::vec2 Evaluate(float t);
    virtual kiln::vec2 Derivative(float t);
    virtual kiln::vec2 SecondDerivative(float t);
    virtual bool IsPastEnd(float t);

    // The first key whose time is at or after t, or the key count past every key.
    int FindSegment(float t);
    int KeyCount() const { return static_cast<int>(times.size()); }

    std::vector<float> times;
    std::vector<kiln::vec2> values;
    int cachedSegment = -1;

  private:
    bool TryCached(float t, int& answer);
};

class curve_Spline : public curve
{
};

enum SplineEndMode : int { SPLINE_EXTRAPOLATE = 0, SPLINE_CLAMP = 1, SPLINE_LOOP = 2 };

class curve_CatmullRomSpline : public curve_Spline
{
  public:
    kiln::vec2 Evaluate(float t) override;
    kiln::vec2 Derivative(float t) override;
    kiln::vec2 SecondDerivative(float t) override;
    bool IsPastEnd(float t) override;

    virtual void SetMode(int m) { mode = m; }
    virtual int GetMode() const { return mode; }
    virtual void SetLoopLength(float length) { loopLength = length; }
    virtual float GetLoopLength() const { return mode == SPLINE_LOOP ? loopLength : 0.0f; }

    // The key time and value extended past both ends by the end mode.
    float ExtendedTime(int j) const;
    kiln::vec2 ExtendedValue(int j) const;

    int mode = SPLINE_EXTRAPOLATE;
    float loopLength = 0.0f;

  private:
    // The weighted sum of the four points around the segment of t, divided by the segment's
    // length to the given power. Weights come from the segment parameter u.
    template <class Weights> kiln::vec2 Blend(float t, int power, Weights weights);
};
