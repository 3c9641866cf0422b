/*
 * Splits a filter pattern into its literal text and match flags.
 */
#include "core/SFilter.h"

SFilter SFilter::FromPattern(std::string_view pattern) {
    SFilter rule;
    for (char c : pattern) {
        if (c != '*') {
            rule.value += c;
        }
    }
    // A trailing star leaves the end open, so "abc*" sets starts alone.
    rule.starts = pattern.ends_with('*');
    rule.ends = pattern.starts_with('*');
    rule.contains = rule.starts && rule.ends;
    rule.exact = pattern.find('*') == std::string_view::npos;
    return rule;
}
