#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;
class TemplateLibrary;

// A template named by key in a field ("Prefabs/LineMen"). The key is checked
// when the owning template loads; the template itself is loaded through the
// library on first use and kept by this reference. The library must outlive
// every reference made from it (it lives as long as the resource store).
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string key, TemplateLibrary* library) : key_(std::move(key)), library_(library) {}

    const std::string& Key() const { return key_; }
    bool IsSet() const { return !key_.empty(); }

    // Main thread. Null when unset or when the template cannot be loaded
    // (the library logs why).
    std::shared_ptr<const Template> Get() const;

private:
    std::string key_;
    TemplateLibrary* library_ = nullptr;
    mutable std::shared_ptr<const Template> loaded_;
};

}  // namespace engine
