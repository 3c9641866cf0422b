/*
 * Checks how a ComponentRegistry answers registrations it will not take: a component name used
 * twice, a field name used twice, a field whose enum is unknown to the registry, and an enum type
 * given a second time. Each test builds its own registry, and a LogCapture collects the errors the
 * refusals log. Lookups afterwards show that what was registered first still stands.
 */
#include <gtest/gtest.h>

#include "TemplateTestComponents.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Template.h"

using engine::ComponentRegistry;
using engine::LogCapture;
using engine::LogLevel;
using templatetest::Marker;
using templatetest::Mover;

namespace {

// The field test leaves this out of its registry, which is what gets Holder's kind refused; the
// enum test registers it itself.
enum class Unlisted { A, B };

struct Holder : engine::Component {
    Unlisted kind = Unlisted::A;
    int count = 0;
};

}  // namespace

TEST(TemplateRegistry, SecondRegistrationOfANameIsRefused) {
    ComponentRegistry registry;
    registry.Register<Marker>("Marker").Field("value", &Marker::value);

    LogCapture log;
    // A refused registration still returns something to chain on, so Field may be called on it;
    // the lookups below show that speed did not slip into Marker's table.
    auto second = registry.Register<Mover>("Marker").Field("speed", &Mover::speed);
    EXPECT_FALSE(second.Accepted());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "component type \"Marker\" is already registered"));

    const engine::FieldTable* marker = registry.Find("Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Type(), std::type_index(typeid(Marker))) << "the first registration stands";
    EXPECT_GE(marker->FindField("value"), 0);
    // FindField gives an index, so 0 is a hit and a negative number means there is no such field.
    EXPECT_LT(marker->FindField("speed"), 0);
}

TEST(TemplateRegistry, BadFieldsAreRefusedAndTheRestKept) {
    ComponentRegistry registry;
    LogCapture log;
    registry.Register<Holder>("Holder")
        .Field("count", &Holder::count)
        .Field("count", &Holder::count)
        .Field("kind", &Holder::kind);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "field \"count\" of \"Holder\" is refused: a field of that name is already registered"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field \"kind\" of \"Holder\" is refused: its enum type"));

    const engine::FieldTable& holder = *registry.Find("Holder");
    // Three Field calls leave one entry: the repeated count and kind are dropped, and the chain
    // carries on after each refusal.
    EXPECT_EQ(holder.Fields().size(), 1u);
    // The parser does not know a refused field either, so a template that sets it fails, and the
    // message lists the fields that were kept.
    auto refused = engine::Template::Parse(
        R"({"root": {"components": [{"type": "Holder", "fields": {"kind": "A"}}]}})", "T", registry);
    EXPECT_NE(refused.error.find("unknown field \"kind\" of Holder (fields: count)"), std::string::npos)
        << refused.error;
}

TEST(TemplateRegistry, SecondRegistrationOfAnEnumIsRefused) {
    ComponentRegistry registry;
    EXPECT_TRUE(registry.RegisterEnum<Unlisted>("Unlisted", {{"A", Unlisted::A}}));
    LogCapture log;
    // Enums are told apart by their C++ type, so a new name and a new value list do not help; the
    // error quotes the name that was refused.
    EXPECT_FALSE(registry.RegisterEnum<Unlisted>("Other", {{"B", Unlisted::B}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "enum \"Other\" is already registered"));
    EXPECT_EQ(registry.FindEnum(typeid(Unlisted))->Name(), "Unlisted");
}
