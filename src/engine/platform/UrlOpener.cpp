/*
 * Vets an address and passes it to a spawner as the argument of xdg-open. Open runs Check first,
 * so a refused address never reaches the spawner; a refusal and a failed start are both logged and
 * both return false. The default constructor wraps a ProcessSpawner in the spawner function, while
 * the other accepts any function with the same signature, so Open itself does not depend on how
 * programs are started.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/platform/internal/ProcessSpawner.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsControl(char c) {
    // Plain char may be signed, and then the bytes of UTF-8 text from 0x80 up would be negative
    // and count as below 0x20.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// Addresses reach the log readable: control characters are shown as \xNN.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url) {
        if (IsControl(c)) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

UrlOpener::UrlOpener() : processes_(std::make_shared<ProcessSpawner>()) {
    // The lambda holds its own share of the ProcessSpawner, so the function does not depend on the
    // lifetime of the member.
    spawner_ = [processes = processes_](const std::vector<std::string>& argv, std::string& error) {
        return processes->Spawn(argv, error);
    };
}

UrlOpener::UrlOpener(Spawner spawner) : spawner_(std::move(spawner)) {}

UrlOpener::~UrlOpener() = default;

std::optional<std::string> UrlOpener::Check(std::string_view url) {
    if (url.empty())
        return "the address is empty";
    if (std::any_of(url.begin(), url.end(), IsControl))
        return "the address holds control characters";
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return "the address has no scheme";
    // Lowered only for the comparison: a scheme written HTTPS is accepted, and Open still passes
    // the address on as it was given.
    const std::string scheme = Lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") {
        if (rest.empty())
            return "the mail address is empty";
        return std::nullopt;
    }
    if (scheme != "http" && scheme != "https")
        return "scheme '" + scheme + "' is not http, https or mailto";
    // `rest` starts after the colon and needs two slashes followed by something other than a
    // third. The size test goes first to keep `rest[2]` in range.
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/')
        return "the address has no host";
    return std::nullopt;
}

bool UrlOpener::Open(std::string_view url) {
    if (auto why = Check(url)) {
        Log::Error("UrlOpener: refused '" + Printable(url) + "': " + *why);
        return false;
    }
    std::string error;
    // Testing the function first avoids the exception that calling an empty one would throw.
    if (!spawner_ || !spawner_({"xdg-open", std::string(url)}, error)) {
        // Printable is not needed here, as Check has already turned away control characters.
        Log::Error("UrlOpener: could not start xdg-open for '" + std::string(url) + "': " + error);
        return false;
    }
    return true;
}

}  // namespace engine
