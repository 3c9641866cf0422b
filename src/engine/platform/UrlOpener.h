#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProcessSpawner;

// Opens web pages and mail links in the system browser through xdg-open.
// The address is handed over as one argument, never through a shell, and
// only http, https and mailto addresses are opened.
class UrlOpener {
public:
    // Starts argv[0] with the rest as its arguments; false with a reason.
    using Spawner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    UrlOpener();  // the real xdg-open
    explicit UrlOpener(Spawner spawner);
    ~UrlOpener();

    // True when the browser was asked to open it (fire and forget); false,
    // with an error naming the address, when it was refused or could not start.
    bool Open(std::string_view url);

    // Why `url` would be refused, or nothing when it may be opened.
    static std::optional<std::string> Check(std::string_view url);

private:
    std::shared_ptr<ProcessSpawner> processes_;
    Spawner spawner_;
};

}  // namespace engine
