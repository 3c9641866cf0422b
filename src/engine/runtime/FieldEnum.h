#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The value names of an enum type that template fields may hold. A field
// accepts a name or the integer of a listed value, nothing else.
class FieldEnum {
public:
    using Values = std::vector<std::pair<std::string, std::int64_t>>;

    FieldEnum(std::string name, Values values) : name_(std::move(name)), values_(std::move(values)) {}

    const std::string& Name() const { return name_; }
    std::optional<std::int64_t> ValueOf(std::string_view valueName) const;
    bool Has(std::int64_t value) const;
    // "MEN, GIRL, OTHER": for error messages.
    std::string ListNames() const;

private:
    std::string name_;
    Values values_;
};

}  // namespace engine
