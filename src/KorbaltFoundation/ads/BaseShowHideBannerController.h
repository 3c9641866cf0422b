#pragma once

#include <string>

#include "KorbaltFoundation/mediation/BannerPosition.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/ComponentRegistry.h"

namespace KorbaltFoundation::Ads::Impl {

// Put on a screen that wants the banner while it is enabled: it pushes its
// wish on the facade's banner stack when enabled and takes it back when
// disabled; the topmost wish decides. A screen whose MREC controller wants
// to show while MRECs are switched off by remote config gets the banner
// instead.
class BaseShowHideBannerController : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual bool ShouldShowBanner() { return true; }

    void Configure(bool showOnEnabled, BannerPosition position) {
        _showOnEnabled = showOnEnabled;
        _position = position;
    }

    // Needs the BannerPosition enum registered (RegisterKorbaltFoundationComponents).
    template <typename T>
    static void RegisterAs(engine::ComponentRegistry& registry, std::string name) {
        registry.Register<T>(std::move(name))
            .Field("_showOnEnabled", &BaseShowHideBannerController::_showOnEnabled)
            .Field("_position", &BaseShowHideBannerController::_position)
            .Field("_needReload", &BaseShowHideBannerController::_needReload);
    }

protected:
    bool _showOnEnabled = true;
    BannerPosition _position = BannerPosition::Bottom;
    bool _needReload = false;

private:
    bool WantsToShow() const;
};

}  // namespace KorbaltFoundation::Ads::Impl
