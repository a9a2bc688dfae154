/*
 * Static helpers that find a command, call its function and resolve the variable paths typed for
 * it. A path is split at its dots and walked up to the last part, and the result holds the owning
 * object and the final name, leaving the read or write to the caller. Failed lookups are reported
 * through EngG::log and return null.
 */
#include "ConsoleUtil.h"

#include <algorithm>

#include "engine/EngG.h"
#include "engine/system/debug/LogStyle.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/util/EngStringUtil.h"
#include "framework/errors/ArgumentError.h"
#include "platform/runtime/ClassRef.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Thrown.h"

namespace engine {

namespace {

// Keeps empty parts: "a..b" gives "a", "" and "b", and an empty text gives one empty part. The
// result thus has at least one element, which the path functions rely on for parts[0] and
// parts.back().
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

runtime::Value pathRecord(const runtime::Value& object, const std::string& name) {
    auto record = runtime::make<runtime::DynamicObject>();
    record->setField("object", object);
    record->setField("variableName", runtime::Value(name));
    return runtime::Value(record);
}

// An instance, a class, a string or an array; not null, a number, a boolean, a function or an
// enumeration value.
bool isReflectionObject(const runtime::Value& v) {
    // Strings need their own test, because the object test below would turn them away.
    if (v.isString()) return true;
    if (!v.isObject() || !v.object()) return false;
    return dynamic_cast<runtime::EnumValue*>(v.object()) == nullptr;
}

// Without a log the message is dropped.
void reportError(const std::string& message) {
    if (EngG::log) EngG::log->error(runtime::Value(message));
}

}  // namespace

// Calls with all arguments first and learns the accepted number only from the error. The retry
// runs outside the try block, so whatever it throws reaches the caller.
bool ConsoleUtil::callFunction(const runtime::Ref<runtime::Function>& function, const std::vector<runtime::Value>& args) {
    try {
        function->callArgs(args.data(), static_cast<int>(args.size()));
        return true;
    } catch (const runtime::Thrown& thrown) {
        auto* error = thrown.value().as<framework::ArgumentError>();
        if (!error) throw;
        if (error->errorID != 1063) return false;
        std::string digits = EngStringUtil::filterDigits(error->message.str());
        // The first four digits are the error number itself and the fifth is the expected count.
        // Digits 106323 give 2, so three arguments are cut to the first two. With no fifth digit
        // the count is 0.
        int expected = digits.size() > 4 ? runtime::Numbers::parseInt(digits.substr(4, 1)).value_or(0) : 0;
        // Dropping arguments helps only when fewer are expected than were given.
        if (expected >= static_cast<int>(args.size())) return false;
        function->callArgs(args.data(), expected);
        return true;
    }
}

// Compares aliases exactly, case included. A null alias matches nothing, and null is returned when
// no command fits.
runtime::Value ConsoleUtil::findCommand(const runtime::String& alias, const runtime::Ref<runtime::Array>& commands) {
    if (!commands) return nullptr;
    int length = commands->length();
    for (int i = 0; i < length; ++i) {
        runtime::Value command = commands->at(i);
        auto* aliases = command.field("aliases").as<runtime::Array>();
        if (!aliases) continue;
        for (const runtime::Value& a : aliases->items)
            if (a.isString() && !alias.isNull() && a.str() == alias.str()) return command;
    }
    return nullptr;
}

runtime::String ConsoleUtil::simpleClassName(const runtime::Value& value) {
    const runtime::ClassInfo* cls = nullptr;
    // A class reference is tested first, so that it yields the class it stands for and not its own
    // class.
    if (auto* ref = value.as<runtime::ClassRef>()) cls = &ref->info;
    else if (value.isObject() && value.object()) cls = value.object()->classInfo();
    // Values with no class, such as null, give a null string.
    if (!cls) return nullptr;
    const std::string name = cls->dottedName();
    std::size_t dot = name.rfind('.');
    // "engine.system.LogStyle" becomes "LogStyle", and a name without a dot is kept whole.
    return runtime::String(dot == std::string::npos ? name : name.substr(dot + 1));
}

// For "player.pos.x" it reads player from start, then pos from that, and returns pos with the name
// "x". The last part is not read, so whether it exists is not checked here.
runtime::Value ConsoleUtil::resolveObjectAndVariable(const std::string& path, const runtime::Value& start) {
    std::vector<std::string> parts = split(path, '.');
    // A path without dots skips the object check, so start may even be null here.
    if (parts.size() == 1) return pathRecord(start, path);
    if (!isReflectionObject(start)) {
        reportError("'" + simpleClassName(start).str() + "' is not a valid Object");
        return nullptr;
    }
    runtime::Value current = start;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        // Once a step gives null the remaining reads are skipped, and the record then holds a null
        // object.
        if (current.isNull()) continue;
        try {
            current = current.field(parts[i], true);
        } catch (const runtime::Thrown&) {
            // The failed assignment left current unchanged, so the message names the object that
            // was being read.
            reportError("'" + simpleClassName(current).str() + "' does not have a field '" + parts[i] + "'");
            return nullptr;
        }
    }
    return pathRecord(current, parts.back());
}

// The first part is a key of the map and the others are joined again as the path below it.
// "player.pos.x" looks up "player" and resolves "pos.x". A bare "player" leaves an empty path,
// giving a record with an empty variable name.
runtime::Value ConsoleUtil::resolveObjectAndVariableFromMap(const std::string& path,
                                                            const runtime::Ref<runtime::StringMap>& map) {
    std::vector<std::string> parts = split(path, '.');
    runtime::Value object = map ? map->get(parts[0]) : runtime::Value();
    std::string rest;
    for (std::size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "." : "") + parts[i];
    return resolveObjectAndVariable(rest, object);
}

// Works by removing the fields of the farthest ancestors. With three ancestors and include 1, the
// two nearest the root are excluded and the direct base keeps its fields.
std::vector<std::string> ConsoleUtil::getInstanceFieldsAdvanced(const runtime::ClassInfo* cls, int include) {
    if (!cls) return {};
    std::vector<std::string> fields = cls->instanceFieldNames();
    if (include < 0) return fields;
    std::vector<const runtime::ClassInfo*> ancestors;
    for (const runtime::ClassInfo* c = cls->base(); c; c = c->base()) ancestors.push_back(c);
    // Collected from the nearest upwards, then reversed so that the root comes first and the
    // excluded ones form the front.
    std::reverse(ancestors.begin(), ancestors.end());
    int count = static_cast<int>(ancestors.size());
    // The min keeps this from going negative when include exceeds the number of ancestors.
    int excluded = count - std::min(count, include);
    for (int i = 0; i < excluded; ++i)
        for (const std::string& name : ancestors[i]->instanceFieldNames()) {
            auto it = std::find(fields.begin(), fields.end(), name);
            // Names that are not, or no longer, in the list are passed over.
            if (it != fields.end()) fields.erase(it);
        }
    return fields;
}

std::optional<bool> ConsoleUtil::parseBool(const runtime::String& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

void ConsoleUtil::log(const runtime::Value& value) {
    // The value is wrapped in a one-element array to be logged as a single entry.
    if (EngG::log) EngG::log->advanced(runtime::make<runtime::Array>(std::vector<runtime::Value>{value}), LogStyle::CONSOLE);
}

}  // namespace engine
