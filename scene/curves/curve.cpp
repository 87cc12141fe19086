/*
 * Stores keys in two parallel arrays sorted by time and samples them. FindSegment turns a time
 * into a key index, first through the cached segment and then by binary search; AddKey and the
 * evaluators build on it. The spline blends four keys around that index and invents keys beyond
 * the ends according to its mode. Sampling updates the cache, so even evaluation changes the
 * object.
 */
#include "scene/curves/curve.h"

#include <algorithm>
#include <cmath>

using kiln::vec2;

int curve::AddKey(const vec2& value, float time)
{
    // The index found is also the insertion point that keeps the times sorted; both arrays must
    // change at the same index.
    const int i = FindSegment(time);
    times.insert(times.begin() + i, time);
    values.insert(values.begin() + i, value);
    return i;
}

void curve::RemoveKey(int index)
{
    times.erase(times.begin() + index);
    values.erase(values.begin() + index);
}

void curve::Clear()
{
    times.clear();
    values.clear();
    cachedSegment = -1;
}

// Sequential sampling mostly lands in the cached segment or the one after it.
bool curve::TryCached(float t, int& answer)
{
    const int n = KeyCount();
    // The cache may be stale after keys are added or removed, so it is only a hint: the range
    // check and the comparisons with current times decide.
    const int c = cachedSegment;
    if (c < 0 || c > n || n == 0)
        return false;
    if (c == 0) {
        answer = 0;
        return t <= times[0];
    }
    if (c == n) {
        answer = n;
        return t > times[n - 1];
    }
    if (times[c - 1] < t && t <= times[c]) {
        answer = c;
        return true;
    }
    // Here t has just moved past the cached segment; c + 1 == n means it lies beyond the last key.
    if (t > times[c] && (c + 1 == n || t <= times[c + 1])) {
        answer = cachedSegment = c + 1;
        return true;
    }
    return false;
}

int curve::FindSegment(float t)
{
    int answer = 0;
    if (TryCached(t, answer))
        return answer;
    const int n = KeyCount();
    if (n == 0) {
        cachedSegment = 0;
        return 0;
    }
    int lo = 0;
    int s = n;
    for (;;) {
        // lo + s never exceeds n, so mid stays a valid index. Times 0, 10, 20, 30 with t = 15: mid
        // 2, then 1, then 1 again with s = 1, giving index 2.
        const int mid = lo + s / 2;
        if (times[mid] == t)
            return mid;
        if (t > times[mid])
            lo = mid;
        if (s < 2) {
            cachedSegment = lo + (times[mid] < t ? 1 : 0);
            return cachedSegment;
        }
        s -= s / 2;
    }
}

vec2 curve::Evaluate(float t)
{
    if (values.empty())
        return {};
    const int i = FindSegment(t);
    // The value is that of the key at or after t, not the one before: with keys at 0 and 10, t = 3
    // gives the second.
    return i >= KeyCount() ? values.back() : values[i];
}

vec2 curve::Derivative(float)
{
    return {};
}

vec2 curve::SecondDerivative(float)
{
    return {};
}

bool curve::IsPastEnd(float t)
{
    return !times.empty() && times.back() <= t;
}

namespace
{
int FloorDiv(int a, int b)
{
    // Rounds down for negative a, where plain division rounds toward zero: -1 / 4 gives -1. b must
    // be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

float curve_CatmullRomSpline::ExtendedTime(int j) const
{
    const int n = KeyCount();
    if (j >= 0 && j <= n - 1)
        return times[j];
    if (mode == SPLINE_LOOP) {
        // loopLength is the time from the last key back to the first. Times 0, 10, 20 with length
        // 5 have period 25, so key 3 is at 25 and key -1 at -5.
        const float period = times[n - 1] + loopLength;
        const int q = FloorDiv(j, n);
        return period * static_cast<float>(q) + times[j - q * n];
    }
    // The end spacing continues in a straight line, which needs at least two keys: times 10, 20
    // put key -1 at 0 and key 2 at 30.
    if (j < 0)
        return times[0] + (times[1] - times[0]) * static_cast<float>(j);
    return times[n - 1] + (times[n - 1] - times[n - 2]) * static_cast<float>(j - n + 1);
}

vec2 curve_CatmullRomSpline::ExtendedValue(int j) const
{
    const int n = KeyCount();
    if (j >= 0 && j <= n - 1)
        return values[j];
    if (mode == SPLINE_LOOP)
        return values[j - FloorDiv(j, n) * n];
    if (j < 0)
        return values[0] + (values[1] - values[0]) * static_cast<float>(j);
    return values[n - 1] + (values[n - 1] - values[n - 2]) * static_cast<float>(j - n + 1);
}

template <class Weights> vec2 curve_CatmullRomSpline::Blend(float t, int power, Weights weights)
{
    if (mode == SPLINE_CLAMP)
        t = std::clamp(t, times.front(), times.back());
    // The segment runs from key i - 1 to key i, and u goes from 0 to 1 across it. Neighbouring
    // keys need different times because u divides by span. In loop mode t must stay within one
    // period, as it is not wrapped here.
    const int i = FindSegment(t);
    const float t0 = ExtendedTime(i - 1);
    const float span = ExtendedTime(i) - t0;
    const float u = (t - t0) / span;
    float w[4];
    weights(u, w);
    vec2 sum = ExtendedValue(i - 2) * w[0] + ExtendedValue(i - 1) * w[1] + ExtendedValue(i) * w[2] +
               ExtendedValue(i + 1) * w[3];
    // The weights are differentiated by u; each derivative by t brings one more division by span.
    const float scale = power == 0 ? 1.0f : std::pow(span, static_cast<float>(power));
    return power == 0 ? sum : sum * (1.0f / scale);
}

vec2 curve_CatmullRomSpline::Evaluate(float t)
{
    if (KeyCount() == 0)
        return {};
    if (KeyCount() == 1)
        return values[0];
    // The weights sum to 1, and the curve passes through its keys: u = 0 leaves only w[1], u = 1
    // only w[2].
    return Blend(t, 0, [](float u, float* w) {
        const float u2 = u * u, u3 = u2 * u;
        w[0] = (-u3 + 2.0f * u2 - u) / 2.0f;
        w[1] = (3.0f * u3 - 5.0f * u2 + 2.0f) / 2.0f;
        w[2] = (-3.0f * u3 + 4.0f * u2 + u) / 2.0f;
        w[3] = (u3 - u2) / 2.0f;
    });
}

vec2 curve_CatmullRomSpline::Derivative(float t)
{
    if (KeyCount() < 2)
        return {};
    // At u = 0 this is half the difference between the keys on either side. In clamp mode a time
    // outside the keys gives the slope at the end, not zero.
    return Blend(t, 1, [](float u, float* w) {
        const float u2 = u * u;
        w[0] = -1.5f * u2 + 2.0f * u - 0.5f;
        w[1] = 4.5f * u2 - 5.0f * u;
        w[2] = -4.5f * u2 + 4.0f * u + 0.5f;
        w[3] = 1.5f * u2 - u;
    });
}

vec2 curve_CatmullRomSpline::SecondDerivative(float t)
{
    if (KeyCount() < 2)
        return {};
    return Blend(t, 2, [](float u, float* w) {
        w[0] = 2.0f - 3.0f * u;
        w[1] = 9.0f * u - 5.0f;
        w[2] = 4.0f - 9.0f * u;
        w[3] = 3.0f * u - 1.0f;
    });
}

bool curve_CatmullRomSpline::IsPastEnd(float t)
{
    return mode != SPLINE_LOOP && curve::IsPastEnd(t);
}
