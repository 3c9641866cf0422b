/*
 * Supplies component types to register and scratch folders to load from, for tests of templates.
 * RegisterTestComponents ties the names used in template text to members of Mover and Marker, and
 * Mover's Awake copies some of those members so that a test can tell whether they were set before
 * it ran. TemplateFolder gives a test a directory of its own, into which JSON files are written by
 * key.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/TemplateRef.h"
#include "engine/runtime/Vec2.h"

namespace templatetest {

enum class Gender { Men = 0, Girl = 1, Other = 2 };

// Holds one field of every kind and notes what it saw when it woke.
struct Mover : engine::Component {
    float speed = 0;
    int laps = 0;
    bool loop = false;
    double weight = 0;
    std::string label;
    engine::Vec2 offset;
    engine::Color tint;
    Gender gender = Gender::Men;
    std::vector<engine::Vec2> path;
    std::vector<int> steps;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Mover> leader;
    std::vector<engine::Ref<engine::GameObject>> stops;
    engine::TemplateRef spawn;

    // These four are not registered as fields, so a template cannot set them. The start value -1
    // differs from the default speed of 0, which tells an Awake that saw an unset speed from no
    // Awake at all.
    float speedAtAwake = -1;
    engine::GameObject* targetAtAwake = nullptr;
    Mover* leaderAtAwake = nullptr;
    int awakeCount = 0;

    void Awake() override {
        speedAtAwake = speed;
        // Keeps what Get returns at this moment, so a reference that is filled in later does not
        // change the copy.
        targetAtAwake = target.Get();
        leaderAtAwake = leader.Get();
        ++awakeCount;
    }
};

struct Marker : engine::Component {
    int value = 0;
};

// Call it once per registry, since a component name or enum that is registered again is refused
// with an error.
inline void RegisterTestComponents(engine::ComponentRegistry& registry) {
    engine::Layers::Register("Player");
    // Has to come before Mover: a field whose enum type is not registered yet is refused, and
    // gender would be missing from the table.
    registry.RegisterEnum<Gender>("Gender",
                                  {{"Men", Gender::Men}, {"Girl", Gender::Girl}, {"Other", Gender::Other}});
    registry.Register<Mover>("Mover")
        .Field("speed", &Mover::speed)
        .Field("laps", &Mover::laps)
        .Field("loop", &Mover::loop)
        .Field("weight", &Mover::weight)
        .Field("label", &Mover::label)
        .Field("offset", &Mover::offset)
        .Field("tint", &Mover::tint)
        .Field("gender", &Mover::gender)
        .Field("path", &Mover::path)
        .Field("steps", &Mover::steps)
        .Field("target", &Mover::target)
        .Field("leader", &Mover::leader)
        .Field("stops", &Mover::stops)
        .Field("spawn", &Mover::spawn);
    registry.Register<Marker>("Marker").Field("value", &Marker::value);
}

// A scratch content folder, removed with the fixture.
class TemplateFolder {
public:
    TemplateFolder() {
        // The process id keeps test processes running side by side apart, and the counter does so
        // for folders within one process: process 4711 gets names ending in 4711-0, then 4711-1.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("looline-templates-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a folder left by a run that never reached the
        // destructor is cleared first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TemplateFolder() { std::filesystem::remove_all(root_); }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    TemplateFolder(const TemplateFolder&) = delete;
    TemplateFolder& operator=(const TemplateFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    void Write(const std::string& key, const std::string& text) const {
        // A key may contain slashes: "ui/button" becomes ui/button.json under the root, and the
        // folders on the way are made before the file is opened.
        std::filesystem::path file = root_ / (key + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded right after.
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path root_;
};

}  // namespace templatetest
