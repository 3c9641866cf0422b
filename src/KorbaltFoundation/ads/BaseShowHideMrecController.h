#pragma once

#include <string>

#include "KorbaltFoundation/mediation/BannerPosition.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/ComponentRegistry.h"

namespace KorbaltFoundation::Ads::Impl {

// Put on a screen that wants a medium rectangle while it is enabled: it
// pushes its wish on the facade's MREC stack when enabled and takes it back
// when disabled. MRECs show only while remote config switches them on
// ("mrec_enabled") and ShouldShowMrec holds.
class BaseShowHideMrecController : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual bool ShouldShowMrec() { return true; }

    bool ShowOnEnabled() const { return _showOnEnabled; }
    BannerPosition Position() const { return _position; }
    void Configure(bool showOnEnabled, BannerPosition position) {
        _showOnEnabled = showOnEnabled;
        _position = position;
    }

    // Needs the BannerPosition enum registered (RegisterKorbaltFoundationComponents).
    template <typename T>
    static void RegisterAs(engine::ComponentRegistry& registry, std::string name) {
        registry.Register<T>(std::move(name))
            .Field("_showOnEnabled", &BaseShowHideMrecController::_showOnEnabled)
            .Field("_position", &BaseShowHideMrecController::_position);
    }

protected:
    bool _showOnEnabled = true;
    BannerPosition _position = BannerPosition::Center;
};

}  // namespace KorbaltFoundation::Ads::Impl
