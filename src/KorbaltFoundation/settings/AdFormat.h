/*
 * Lists the ad formats and maps each to its settings key, its SDK label and whether it is
 * full-screen. The settings reader walks kAllAdFormats to build its ad unit and revenue entries. A
 * new format must be added to the enum, the array, both switches and, if it is full-screen, to
 * IsFullScreen.
 */
#pragma once

#include <array>
#include <string_view>

namespace KorbaltFoundation::Ads {

enum class AdFormat {
    Banner,
    Mrec,
    Interstitial,
    Rewarded,
    RewardedInterstitial,
    AppOpen,
    CollapsibleBanner,
};

// The size is written by hand: raising it without adding the format would leave a
// value-initialized last element, which is Banner.
inline constexpr std::array<AdFormat, 7> kAllAdFormats{AdFormat::Banner,
                                                       AdFormat::Mrec,
                                                       AdFormat::Interstitial,
                                                       AdFormat::Rewarded,
                                                       AdFormat::RewardedInterstitial,
                                                       AdFormat::AppOpen,
                                                       AdFormat::CollapsibleBanner};

// The key of the format in the app settings ("banner", "mrec", ...).
constexpr std::string_view AdFormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Mrec:
            return "mrec";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdFormat::AppOpen:
            return "app_open";
        case AdFormat::CollapsibleBanner:
            return "collapsible_banner";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "banner";
}

// The format as the mediation SDK names it in its ad information.
constexpr std::string_view AdFormatSdkLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Mrec:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::RewardedInterstitial:
            return "REWARDED_INTER";
        case AdFormat::AppOpen:
            return "APPOPEN";
        // Shares its label with Banner, so the label alone cannot be turned back into a format.
        case AdFormat::CollapsibleBanner:
            return "BANNER";
    }
    return "BANNER";
}

constexpr bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
           format == AdFormat::RewardedInterstitial || format == AdFormat::AppOpen;
}

}  // namespace KorbaltFoundation::Ads
