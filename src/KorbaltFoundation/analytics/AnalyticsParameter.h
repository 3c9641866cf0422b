#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace KorbaltFoundation {

// One named value of an analytics event. Yes/no values travel as the texts
// "True" and "False", so there are only three kinds.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

}  // namespace KorbaltFoundation
