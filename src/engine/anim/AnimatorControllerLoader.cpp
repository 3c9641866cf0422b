/*
 * Builds an AnimatorController from JSON text. ReadController reads parameters and states first,
 * because the entry state and the transitions refer to them by name and are stored as indices. Bad
 * data is reported through the cursor's Fail, and the readers count on it not returning. LoadText
 * turns the resulting ContentError into a refusal, so a half-filled controller never reaches the
 * caller.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <memory>

#include "engine/anim/internal/ContentError.h"
#include "engine/anim/internal/ContentFile.h"
#include "engine/anim/internal/JsonDocument.h"

namespace engine {

namespace {

using Controller = AnimatorController;

void ReadParameters(const JsonCursor& root, Controller& controller) {
    for (const auto& [name, kind] : root.At("parameters").Members()) {
        std::string text = kind.String();
        // Checked first, so that below anything other than "bool" can be taken as a trigger.
        if (text != "trigger" && text != "bool") {
            kind.Fail("unknown parameter kind \"" + text + "\" (trigger, bool)");
        }
        controller.AddParameter(
            {name, text == "bool" ? Controller::ParameterKind::Bool : Controller::ParameterKind::Trigger});
    }
}

void ReadStates(const JsonCursor& root, Controller& controller) {
    std::vector<std::pair<std::string, JsonCursor>> states = root.At("states").Members();
    // Animator always has a current state and indexes this list with it, so an empty list cannot
    // be run.
    if (states.empty()) {
        root.At("states").Fail("a state machine needs at least one state");
    }
    for (const auto& [name, entry] : states) {
        entry.RequireObject({"animation", "loop"});
        controller.AddState({name, entry.At("animation").String(), entry.BoolOr("loop", true)});
    }
}

int StateIndex(const JsonCursor& value, const Controller& controller) {
    int state = controller.FindState(value.String());
    // FindState's -1 is also the value of kAnyState, so an unknown name that got through as a
    // source would turn into a transition from any state.
    if (state < 0) {
        value.Fail("unknown state \"" + value.String() + "\"");
    }
    return state;
}

// "Name": trigger set or bool true; "!Name": bool false.
Controller::Condition ReadCondition(const JsonCursor& value, const Controller& controller) {
    std::string text = value.String();
    // "!Armed" becomes the name "Armed" with the value false; "Armed" alone gives true. The empty
    // check comes before text[0] is read, and an empty name then has to pass the lookup like any
    // other.
    bool negated = !text.empty() && text[0] == '!';
    std::string name = negated ? text.substr(1) : text;
    int parameter = controller.FindParameter(name);
    if (parameter < 0) {
        value.Fail("unknown parameter \"" + name + "\"");
    }
    // A negated trigger would hold for as long as nobody sets it, which is its normal condition.
    if (negated &&
        controller.Parameters()[static_cast<size_t>(parameter)].kind != Controller::ParameterKind::Bool) {
        value.Fail("only a bool can be negated (\"" + name + "\" is a trigger)");
    }
    return {parameter, !negated};
}

// "from" is "*" (any state), a state name, or a list of state names.
std::vector<int> SourceStates(const JsonCursor& from, const Controller& controller) {
    // "*" has its special meaning only as a plain string; inside a list it is looked up as a state
    // name.
    if (!from.IsArray()) {
        return {from.String() == "*" ? Controller::Transition::kAnyState : StateIndex(from, controller)};
    }
    std::vector<int> states;
    for (const JsonCursor& name : from.Items()) {
        states.push_back(StateIndex(name, controller));
    }
    if (states.empty()) {
        from.Fail("expected at least one state");
    }
    return states;
}

void ReadTransitions(const JsonCursor& root, Controller& controller) {
    std::optional<JsonCursor> transitions = root.Find("transitions");
    // The list may be left out; the machine then stays in its entry state unless Play moves it.
    if (!transitions) {
        return;
    }
    for (const JsonCursor& entry : transitions->Items()) {
        entry.RequireObject({"from", "to", "when"});
        Controller::Transition transition;
        transition.to = StateIndex(entry.At("to"), controller);
        for (const JsonCursor& condition : entry.At("when").Items()) {
            transition.conditions.push_back(ReadCondition(condition, controller));
        }
        // Animator::Holds accepts an empty list, so such a transition would fire as soon as its
        // source state is current.
        if (transition.conditions.empty()) {
            entry.At("when").Fail("a transition needs at least one condition");
        }
        // One transition is added per source: "from" ["Idle", "Run"] gives two with the same
        // target and conditions. They stay next to each other, which keeps the authored order that
        // decides priority.
        for (int from : SourceStates(entry.At("from"), controller)) {
            transition.from = from;
            controller.AddTransition(transition);
        }
    }
}

std::shared_ptr<Controller> ReadController(std::string_view text, const std::string& source) {
    JsonDocument document = JsonDocument::Parse(text);
    JsonCursor root = document.Root();
    root.RequireObject({"parameters", "entry", "states", "transitions", "comment"});
    auto controller = std::make_shared<Controller>(source);
    ReadParameters(root, *controller);
    ReadStates(root, *controller);
    controller->SetEntryState(StateIndex(root.At("entry"), *controller));
    ReadTransitions(root, *controller);
    return controller;
}

}  // namespace

ContentLoadResult<AnimatorController> AnimatorControllerLoader::LoadText(std::string_view text,
                                                                         const std::string& source) {
    try {
        return {ReadController(text, source), {}};
    } catch (const ContentError& error) {
        return ContentLoadResult<AnimatorController>::Refusal("Animator", source, error.what());
    }
}

// The path doubles as the controller's name, so later Animator errors point to this file.
ContentLoadResult<AnimatorController> AnimatorControllerLoader::LoadFile(const std::string& path) {
    std::optional<std::string> text = ContentFile::Read(path);
    if (!text) {
        return ContentLoadResult<AnimatorController>::Refusal("Animator", path, "cannot read the file");
    }
    return LoadText(*text, path);
}

}  // namespace engine
