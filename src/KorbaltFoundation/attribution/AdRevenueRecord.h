#pragma once

#include <map>
#include <string>

namespace KorbaltFoundation {

// One paid ad impression as the attribution service records it.
struct AdRevenueRecord {
    std::string networkName;
    std::string mediationNetwork;
    double revenue = 0.0;
    std::string currency = "USD";
    std::map<std::string, std::string> parameters;
};

}  // namespace KorbaltFoundation
