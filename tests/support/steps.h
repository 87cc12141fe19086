#pragma once
// Play steps a test takes: a given number, or until what it waits for holds.
namespace kiln_test
{

// The steps taken until done held after one; -1 when the limit passed first.
template <class Step, class Done> int StepsUntil(Step step, Done done, int limit)
{
    for (int i = 1; i <= limit; ++i) {
        step();
        if (done())
            return i;
    }
    return -1;
}

template <class Step> void Steps(Step step, int count)
{
    for (int i = 0; i < count; ++i)
        step();
}

// The same in the scene's fixed steps.
template <class Scene, class Done> int TicksUntil(Scene& scene, Done done, int limit)
{
    return StepsUntil([&scene] { scene.FixedUpdate(); }, done, limit);
}

template <class Scene> void Ticks(Scene& scene, int count)
{
    Steps([&scene] { scene.FixedUpdate(); }, count);
}

} // namespace kiln_test
