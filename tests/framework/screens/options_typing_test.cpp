// The options' sound slider plays the "typing" sample as a sample of the new loudness, but
// never starts it again while it still plays; heard on a mixer the test pulls.
#include <gtest/gtest.h>

#include "engine/gui/slider_sys_ctrl.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/sound_reader.h"
#include "framework/screens/window_lookup.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer_fixture.h"
#include "screens_fixture.h"

namespace
{

using namespace kiln;

class OptionsTypingTest : public kiln_test::ScreensFixture
{
  protected:
    void SetUp() override
    {
        plat::AudioUseManualOutput(true);
        ScreensFixture::SetUp();
        ASSERT_NE(g_SoundManager, nullptr);
        // Loud for its first tenth of a second, quiet for the rest: a start is heard.
        const int frames = kiln_test::kRate / 2;
        WriteStatic("typing.wav", ToString(kiln_test::MakeSoundFile(
                                      kiln_test::kWavFloat, kiln_test::kRate, 1, frames,
                                      [](int i, int) { return i < kiln_test::kRate / 10 ? 0.8f : 0.2f; })));
        SoundBufferRecord record;
        record.limit = 4; // room for a second voice, were one started
        ASSERT_EQ(ReadSoundBuffer(&record, PathRecord(g_StaticPath + "/typing.wav")), 0);
        new cSoundManager::cSoundBuffer(record.sample, "typing");

        window = MakeWindow("options");
        slider = Add<cSliderSysCtrl>(window, "slSound");
        slider->SetMinMax(0.0f, 1.0f);
        Filled(window);
        MakeWindow("menu");
        garden->ShowScreenWindow("options", 1);
        Tick(100, 6);
    }
    void TearDown() override
    {
        ScreensFixture::TearDown();
        plat::AudioUseManualOutput(false);
    }
    static std::string ToString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
    void Move(float value)
    {
        slider->SetValue(value);
        window->SendEvent(WE_SLIDER_CHANGED, 0, window->FindControl("slSound"));
    }
    // The loudest the mix gets over the next seconds.
    static float Peak(double seconds) { return kiln_test::Peak(kiln_test::RenderSeconds(seconds)); }

    cWindow* window = nullptr;
    cSliderSysCtrl* slider = nullptr;
};

TEST_F(OptionsTypingTest, MovesWhileItPlaysLetItPlayOnAndAMoveAfterItEndedPlaysItAgain)
{
    EXPECT_EQ(Peak(0.05), 0.0f);
    Move(1.0f);
    EXPECT_NEAR(Peak(0.05), 0.8f, 0.01f);
    Peak(0.1); // into the quiet part
    Move(0.9f);
    Move(1.0f);
    EXPECT_NEAR(Peak(0.1), 0.2f, 0.01f) << "started again, or a second voice";
    EXPECT_FLOAT_EQ(g_SoundManager->GetSoundVolume(), 1.0f);
    Peak(0.5); // to its end
    EXPECT_EQ(Peak(0.05), 0.0f);
    Move(1.0f);
    EXPECT_NEAR(Peak(0.05), 0.8f, 0.01f);
}

} // namespace
