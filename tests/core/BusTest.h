#pragma once

#include <gtest/gtest.h>

#include "core/EventManager.h"

// A clean bus for every case, with a real-time clock the test moves by hand.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTests();
        EventManager::SetRealClock([this] { return now_; });
    }
    void TearDown() override { EventManager::ResetForTests(); }

    void Advance(double seconds) { now_ += seconds; }

    double now_ = 1000.0;
};
