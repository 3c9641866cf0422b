/*
 * Tests AudioSourceComponent the way a template sets it up: created from the registry's field
 * table, given its fields, then added to an object. In a world with an AudioWorldSystem, the
 * component's AudioSource plays through an AudioSystem on a NullAudioBackend, whose history shows
 * what reached the device. In a world without one, the problems are logged and the source still
 * works.
 */
#include "engine/audio/AudioSourceComponent.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioWorldSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// A tenth of a second long, so that the 0.2 seconds run in the one-shot test are enough to end it.
std::vector<std::int16_t> Beep() {
    SynthBuffer b(0.1);
    b.AddTone({.length = 0.1});
    return b.ToPcm(0.8f);
}

// Builds the component the way a template does: by type name, then fields.
class AudioSourceComponentTest : public ::testing::Test {
protected:
    AudioSourceComponentTest() {
        AudioSourceComponent::Register(registry_);
        audio_.Mixer().AddGroup("BGM", "BGMVol");
    }

    // Sets the fields before the component joins the object, because joining is what triggers
    // playOnAwake. Fields set afterwards would come too late for the clip, volume and group of
    // that first sound.
    AudioSourceComponent& Place(GameObject& object,
                                const std::vector<std::pair<std::string, FieldScalar>>& fields) {
        const FieldTable* table = registry_.Find("AudioSource");
        std::unique_ptr<Component> component = table->Create();
        for (const auto& [name, value] : fields) {
            const int index = table->FindField(name);
            EXPECT_GE(index, 0) << name;
            // EXPECT_GE records a failure but does not stop, so this check keeps an unknown name
            // from indexing the table with -1.
            if (index >= 0)
                table->Fields()[static_cast<std::size_t>(index)].set(*component, {{value}}, {});
        }
        return static_cast<AudioSourceComponent&>(object.AddComponent(std::move(component)));
    }

    // Stores a plain pointer in view before ownership moves on, so that tests can still inspect
    // the device.
    static std::unique_ptr<AudioBackend> MakeDevice(NullAudioBackend*& view) {
        auto device = std::make_unique<NullAudioBackend>();
        view = device.get();
        return device;
    }

    ComponentRegistry registry_;
    // Must stay above audio_, whose initializer fills it in. Declared below, its own nullptr
    // initializer would run later and wipe the pointer.
    NullAudioBackend* device_ = nullptr;  // owned by audio_
    AudioSystem audio_{MakeDevice(device_)};
    ClipSynth clips_{{{"BGM", Beep, true}, {"Click", Beep}}};
};

TEST_F(AudioSourceComponentTest, TemplateFieldsShapeTheSourceAndPlayOnAwakePlays) {
    World world;
    world.AddSystem<AudioWorldSystem>(audio_, clips_);
    GameObject& music = world.CreateObject("bgMusic");
    auto& component = Place(music, {{"clip", std::string("BGM")},
                                    {"loop", true},
                                    {"volume", 0.5},
                                    {"outputGroup", std::string("BGM")},
                                    {"playOnAwake", true}});
    AudioSource& source = component.Source();
    EXPECT_EQ(source.Name(), "bgMusic");
    EXPECT_TRUE(source.Loop());
    EXPECT_EQ(source.OutputGroup(), "BGM");
    // No tick has run yet, so the sound started as the component was added.
    ASSERT_EQ(device_->History().size(), 1u);
    EXPECT_EQ(device_->History()[0].clip, "BGM");
    EXPECT_FLOAT_EQ(device_->History()[0].volume, 0.5f);

    // Deactivating the object stops even a looping sound, which would otherwise never end.
    music.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceComponentTest, TheWorldAdvancesOneShotsInRealTime) {
    World world;
    world.AddSystem<AudioWorldSystem>(audio_, clips_);
    auto& fx = Place(world.CreateObject("fxSound"), {});
    fx.Source().PlayOneShot(clips_.Get("Click"));
    // With the time scale at zero no game time passes, so the sound can only end if audio is
    // advanced by real time.
    world.Time().SetTimeScale(0);
    world.RunFor(0.2);
    EXPECT_FALSE(fx.Source().IsPlaying());
}

TEST_F(AudioSourceComponentTest, MissingAudioOrClipIsReportedAndHarmless) {
    World world;  // no audio system
    LogCapture log;
    // The missing audio system and the unknown clip are separate problems, and one must not hide
    // the report of the other.
    auto& component =
        Place(world.CreateObject("coffin"), {{"clip", std::string("Organ")}, {"playOnAwake", true}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'coffin': the world has no audio"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioSource on 'coffin': no clip named 'Organ'"));
    // The source is still usable after both failures: it takes a clip directly and counts as
    // playing with no device behind it.
    component.Source().PlayOneShot(clips_.Synthesize("Click"));
    EXPECT_TRUE(component.Source().IsPlaying());
}

}  // namespace
}  // namespace engine
