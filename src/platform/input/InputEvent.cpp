/*
 * Converts input events to JSON objects and back. One name table serves both directions, and one
 * set of predicates decides which members a type carries, so what ToJson writes is what FromJson
 * asks for. FromJson settles the type first, then checks only that type's members and stops at the
 * first problem with a message in `error`; other members are ignored.
 */
#include "platform/input/InputEvent.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/Json.h"

namespace sky {

namespace {
using Type = InputEvent::Type;

// A new InputEvent::Type needs a row here and a larger array size: without one ToJson writes "?",
// which FromJson refuses as unknown.
constexpr std::array<std::pair<Type, std::string_view>, 11> kTypeNames = {{
    {Type::KeyDown, "KeyDown"},
    {Type::KeyUp, "KeyUp"},
    {Type::ButtonDown, "ButtonDown"},
    {Type::ButtonUp, "ButtonUp"},
    {Type::PointerMove, "PointerMove"},
    {Type::TouchDown, "TouchDown"},
    {Type::TouchMove, "TouchMove"},
    {Type::TouchUp, "TouchUp"},
    {Type::TouchCancel, "TouchCancel"},
    {Type::ReleaseAll, "ReleaseAll"},
    {Type::FocusLost, "FocusLost"},
}};

std::string_view TypeName(Type type) {
    for (const auto& [t, name] : kTypeNames) {
        if (t == type) return name;
    }
    return "?";
}

bool UsesKey(Type t) { return t == Type::KeyDown || t == Type::KeyUp; }
bool UsesButton(Type t) { return t == Type::ButtonDown || t == Type::ButtonUp; }
bool UsesFinger(Type t) {
    return t == Type::TouchDown || t == Type::TouchMove || t == Type::TouchUp ||
           t == Type::TouchCancel;
}
// TouchCancel carries no position, so a canceled finger is written without one and reads back with
// the default.
bool UsesPosition(Type t) {
    return t == Type::PointerMove || t == Type::TouchDown || t == Type::TouchMove ||
           t == Type::TouchUp;
}

bool ReadInt(const nlohmann::json& json, const char* key, int& out, std::string& error) {
    const auto it = json.find(key);
    if (it == json.end() || !JsonToNumber(*it, out)) {
        error = std::string("needs an integer \"") + key + "\"";
        return false;
    }
    return true;
}
}  // namespace

nlohmann::ordered_json InputEvent::ToJson() const {
    nlohmann::ordered_json out = {{"type", TypeName(type)}};
    if (UsesKey(type)) out["key"] = KeyName(key);
    if (UsesButton(type)) out["button"] = button;
    if (UsesFinger(type)) out["finger"] = fingerId;
    // Two numbers in braces become a JSON array, so (10, 20) is written as [10,20].
    if (UsesPosition(type)) out["position"] = {position.x, position.y};
    return out;
}

std::optional<InputEvent> InputEvent::FromJson(const nlohmann::json& json, std::string& error) {
    // The order matters: operator[] on a const object must not be given a missing key, so
    // contains() has to come first.
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        error = "an event needs a \"type\"";
        return std::nullopt;
    }
    const std::string typeName = json["type"].get<std::string>();
    InputEvent event;
    bool known = false;
    for (const auto& [t, name] : kTypeNames) {
        if (name == typeName) {
            event.type = t;
            known = true;
        }
    }
    if (!known) {
        error = "unknown event type \"" + TextPreview(typeName) + "\"";
        return std::nullopt;
    }
    if (UsesKey(event.type)) {
        const auto it = json.find("key");
        const std::optional<Key> key = it != json.end() && it->is_string()
                                           ? KeyFromName(it->get<std::string>())
                                           : std::nullopt;
        if (!key) {
            error = "unknown key " + (it != json.end() ? JsonPreview(*it) : std::string("(none)"));
            return std::nullopt;
        }
        event.key = *key;
    }
    // The button's range is not checked here; a button of 7 passes and InputTracker ignores it.
    if (UsesButton(event.type) && !ReadInt(json, "button", event.button, error))
        return std::nullopt;
    if (UsesFinger(event.type) && !ReadInt(json, "finger", event.fingerId, error))
        return std::nullopt;
    if (UsesPosition(event.type)) {
        const auto it = json.find("position");
        // The size test guards the two element accesses, and a position that fails halfway is
        // dropped with the whole event.
        if (it == json.end() || !it->is_array() || it->size() != 2 ||
            !JsonToFloat((*it)[0], event.position.x) || !JsonToFloat((*it)[1], event.position.y)) {
            error = "needs a \"position\" [x, y]";
            return std::nullopt;
        }
    }
    return event;
}

}  // namespace sky
