#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {

// Asks Linux whether this machine can reach a network: some interface other
// than loopback is up and running and carries a route. One probe reads
// /proc/net/route and walks getifaddrs, some tens of microseconds.
class NetworkProbe {
public:
    static bool IsOnline();

    // Interfaces with at least one route marked up in a /proc/net/route
    // table (the text of the file); loopback ("lo") is never counted.
    static std::set<std::string> RoutedInterfaces(std::string_view routeTable);
    // Interfaces that are up and running, loopback excluded.
    static std::set<std::string> RunningInterfaces();
};

}  // namespace engine
