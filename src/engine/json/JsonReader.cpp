/*
 * Parses JSON text through the event interface of nlohmann::json, so that errors come back as
 * values. The library calls a PathTrackingBuilder method for each token; values are written into
 * the tree where Slot() points, and the stack of open containers supplies both that place and the
 * path for an error. A method that returns false stops the parse, and Parse then hands back the
 * recorded Error.
 */
#include "engine/json/JsonReader.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Builds the value like the library's own DOM builder, and keeps the path of
// the value being read so a refusal can name it.
class PathTrackingBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    PathTrackingBuilder(json& root, JsonReader::PathStyle style) : root_(root), style_(style) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(number_integer_t value) { return Add(value); }
    bool number_unsigned(number_unsigned_t value) { return Add(value); }
    bool number_float(number_float_t value, const string_t&) { return Add(value); }
    bool string(string_t& value) { return Add(std::move(value)); }
    // JSON text has no binary values; the library's interface requires the method all the same.
    bool binary(binary_t& value) { return Add(json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool key(string_t& name) {
        // Only remembered here; the member is made when its value arrives. A repeated key
        // therefore overwrites the earlier value.
        frames_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& failure) {
        // 406 is the library's number overflow; everything else is syntax.
        const bool overflow = failure.id == 406;
        std::string what = failure.what();
        // The library's message opens with a bracketed exception name and number; only the text
        // after it is kept.
        if (const auto colon = what.find("] "); colon != std::string::npos)
            what = what.substr(colon + 2);
        Refuse(overflow ? "number out of range (" + what + ")"
                        : "not valid JSON at byte " + std::to_string(position) + " (" + what + ")");
        return false;
    }

    const JsonReader::Error& Result() const { return error_; }

private:
    // One open container. The pointer into the tree stays valid because only the innermost
    // container grows: its parent gets no new element until Close() pops this frame.
    struct Frame {
        json* value;
        std::string key;  // objects: the member being read
    };

    // Finds the place for the next value: the root, a new null element at the end of an array, or
    // the member named by the last key.
    json* Slot() {
        if (frames_.empty())
            return &root_;
        json& container = *frames_.back().value;
        if (container.is_array()) {
            container.push_back(nullptr);
            return &container.back();
        }
        return &container[frames_.back().key];
    }

    template <class Value>
    bool Add(Value&& value) {
        *Slot() = json(std::forward<Value>(value));
        return true;
    }

    bool Open(json&& empty) {
        // Checked before the new container is added, so 64 nested levels are accepted and the 65th
        // is refused.
        if (static_cast<int>(frames_.size()) >= JsonReader::kMaxDepth) {
            Refuse("nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
            return false;
        }
        json* slot = Slot();
        *slot = std::move(empty);
        frames_.push_back({slot, {}});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        return true;
    }

    // Walks from the outermost container inwards. While the third element of "bones" is open, the
    // array's size is 3, so its step is 2 and the path reads "/bones/2" or "$.bones[2]".
    std::string Path() const {
        std::string path = style_ == JsonReader::PathStyle::Dotted ? "$" : "";
        for (const Frame& frame : frames_) {
            const bool array = frame.value->is_array();
            if (!array && frame.key.empty() && frame.value->empty())
                break;  // no member read yet
            const std::string step =
                array ? std::to_string(frame.value->empty() ? 0 : frame.value->size() - 1) : frame.key;
            if (style_ == JsonReader::PathStyle::Dotted) {
                path += array ? "[" + step + "]" : "." + step;
            } else {
                path += "/" + step;
            }
        }
        return path.empty() ? "/" : path;
    }

    void Refuse(const std::string& reason) { error_ = {Path(), reason}; }

    json& root_;
    JsonReader::PathStyle style_;
    std::vector<Frame> frames_;
    JsonReader::Error error_;
};

}  // namespace

JsonReader::Error JsonReader::Parse(std::string_view text, json& out, PathStyle style) {
    // Cleared first, so every failing return leaves it null; the tree is built in a local and
    // moved over only on success.
    out = nullptr;
    json value;
    PathTrackingBuilder builder(value, style);
    // The last two arguments refuse text after the value and refuse comments.
    const bool read =
        json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    if (!read || builder.Result()) {
        JsonReader::Error error = builder.Result();
        // An Error with an empty reason means success, so a failed read without a recorded reason
        // needs one here.
        if (!error)
            error = {style == PathStyle::Dotted ? "$" : "/", "not valid JSON"};
        return error;
    }
    out = std::move(value);
    return {};
}

}  // namespace engine
