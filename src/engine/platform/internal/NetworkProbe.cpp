/*
 * Decides whether the machine is online by intersecting two sets: the interfaces with a route in
 * the kernel's IPv4 table and the interfaces that are up and running. One shared name is enough.
 * No traffic is sent, so true means that a route exists, not that a distant server answers. If
 * either source cannot be read, the result is false.
 */
#include "engine/platform/internal/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

bool RouteIsUp(std::string_view flagsHex) {
    unsigned flags = 0;
    // The whole field has to parse as hexadecimal. "0003" has the lowest bit set and counts as up;
    // "0002" does not, nor does a number with other text behind it.
    auto [end, error] = std::from_chars(flagsHex.data(), flagsHex.data() + flagsHex.size(), flags, 16);
    return error == std::errc() && end == flagsHex.data() + flagsHex.size() && (flags & kRouteUp) != 0;
}

}  // namespace

std::set<std::string> NetworkProbe::RoutedInterfaces(std::string_view routeTable) {
    std::set<std::string> routed;
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    std::getline(lines, line);  // the header: Iface Destination Gateway Flags ...
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        // A blank or short line is skipped without ending the scan.
        if (!(fields >> iface >> destination >> gateway >> flags))
            continue;
        if (iface != "lo" && RouteIsUp(flags))
            routed.insert(iface);
    }
    return routed;
}

std::set<std::string> NetworkProbe::RunningInterfaces() {
    std::set<std::string> running;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return running;
    const unsigned wanted = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // Both flags are required, since an interface can be enabled yet have no link. getifaddrs
        // lists an interface once per address, and the set folds the repeats.
        if ((it->ifa_flags & wanted) == wanted && (it->ifa_flags & IFF_LOOPBACK) == 0)
            running.insert(it->ifa_name);
    }
    // The names were copied into strings above, so nothing in the result points into the list.
    freeifaddrs(list);
    return running;
}

bool NetworkProbe::IsOnline() {
    std::ifstream file("/proc/net/route");
    if (!file)
        return false;
    std::ostringstream table;
    table << file.rdbuf();
    const std::set<std::string> running = RunningInterfaces();
    for (const std::string& iface : RoutedInterfaces(table.str())) {
        if (running.count(iface) != 0)
            return true;
    }
    return false;
}

}  // namespace engine
