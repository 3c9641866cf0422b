#pragma once

#include <string>

#include "engine/runtime/WorldSystem.h"

namespace engine {
class RenderBackend;
class World;
}  // namespace engine

// Writes one PNG of the frame drawn at a chosen moment of real (frame)
// time. Added after the render system, so the picture is complete and not
// yet presented when it reads the pixels back.
class ScreenshotSystem : public engine::WorldSystem {
public:
    ScreenshotSystem(engine::World& world, engine::RenderBackend& backend, std::string path)
        : world_(world), backend_(backend), path_(std::move(path)) {}

    // The first frame at or after `realTime` seconds is captured.
    void ArmAt(double realTime) {
        armedAt_ = realTime;
        armed_ = true;
    }
    bool Armed() const { return armed_; }
    bool Taken() const { return taken_; }
    // This frame is the one to capture.
    bool Due() const;
    bool Succeeded() const { return succeeded_; }

    void Render() override;

private:
    engine::World& world_;
    engine::RenderBackend& backend_;
    std::string path_;
    double armedAt_ = 0.0;
    bool armed_ = false;
    bool taken_ = false;
    bool succeeded_ = false;
};
