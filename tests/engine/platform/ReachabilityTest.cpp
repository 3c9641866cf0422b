/*
 * Tests how Reachability decides whether the network is there: an override comes first, then the
 * environment setting, then a probe whose answer is kept for a second. FakeNetwork supplies the
 * probe and the clock, and its call counter shows whether a kept answer was used. The last test
 * feeds NetworkProbe a routing table as text.
 */
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/internal/NetworkProbe.h"

namespace engine {
namespace {

// A probe that counts its calls, on a clock the test moves.
struct FakeNetwork {
    bool online = true;
    int probes = 0;
    double now = 100.0;

    Reachability Make(std::optional<std::string> environment = std::nullopt) {
        // The comma operator counts the call and then returns online. Both lambdas hold this, so
        // the FakeNetwork must outlive the Reachability it makes.
        return Reachability([this] { return ++probes, online; }, [this] { return now; },
                            std::move(environment));
    }
};

TEST(ReachabilityTest, ProbesAtMostOnceASecond) {
    FakeNetwork net;
    Reachability reach = net.Make();
    EXPECT_TRUE(reach.IsReachable());
    net.online = false;
    net.now += 0.99;
    // Still true although the network is gone, as the answer from 0.99 s ago is reused.
    EXPECT_TRUE(reach.IsReachable());
    EXPECT_EQ(net.probes, 1);
    net.now += 0.01;
    EXPECT_FALSE(reach.IsReachable());
    EXPECT_EQ(net.probes, 2);

    net.now -= 50.0;  // a clock that went back must not freeze the answer
    net.online = true;
    EXPECT_TRUE(reach.IsReachable());
}

TEST(ReachabilityTest, OverrideWinsOverEnvironmentWhichWinsOverProbe) {
    FakeNetwork net;
    Reachability reach = net.Make("offline");
    EXPECT_FALSE(reach.IsReachable());
    reach.SetOverride(true);
    EXPECT_TRUE(reach.IsReachable());
    reach.SetOverride(std::nullopt);
    EXPECT_FALSE(reach.IsReachable());
    // Zero shows that the probe isn't even asked while an override or a setting decides.
    EXPECT_EQ(net.probes, 0);
}

TEST(ReachabilityTest, EnvironmentSettingIsReadOrReported) {
    struct Case {
        const char* value;
        std::optional<bool> setting;
    };
    for (const Case& c : {Case{"online", true}, Case{"offline", false}, Case{"OFFLINE", false},
                          Case{"yes", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(Reachability::ParseSetting(c.value), c.setting) << c.value;
    }
    FakeNetwork net;
    net.online = false;
    LogCapture log;
    // An unknown value is warned about at construction and then ignored, so the answer comes from
    // the probe.
    Reachability reach = net.Make("sometimes");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LOOLINE_NETWORK='sometimes' is neither online nor offline"));
    EXPECT_FALSE(reach.IsReachable());
    EXPECT_EQ(net.probes, 1);
}

TEST(NetworkProbeTest, OnlyNonLoopbackInterfacesWithARouteUpCount) {
    // Rows drop out for different reasons: lo is loopback, wlan0 has no flag set, the flags of
    // tun0 aren't a number, and one line lacks the columns. The two eth0 rows become one entry in
    // the set.
    const char* table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
        "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n"
        "wlan0\t0002A8C0\t00000000\t0000\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
        "tun0\t000010AC\t00000000\tzz\t0\t0\t0\t0000FFFF\t0\t0\t0\n"
        "broken line\n"
        "docker0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n";
    EXPECT_EQ(NetworkProbe::RoutedInterfaces(table), (std::set<std::string>{"docker0", "eth0"}));
    EXPECT_TRUE(NetworkProbe::RoutedInterfaces("").empty());
    EXPECT_EQ(NetworkProbe::RunningInterfaces().count("lo"), 0u);
}

}  // namespace
}  // namespace engine
