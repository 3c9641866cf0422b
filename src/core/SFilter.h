#pragma once

#include <string>
#include <string_view>

// One rule of a filtered emission, made from a pattern where `*` marks the
// open ends: "abc" equals abc, "abc*" begins with it, "*abc" ends with it,
// "*abc*" contains it.
struct SFilter {
    std::string value;
    bool starts = false;
    bool ends = false;
    bool contains = false;
    bool exact = false;

    static SFilter FromPattern(std::string_view pattern);
};
