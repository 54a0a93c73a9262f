#include "platform/input/InputRecording.h"

#include <string>

#include "platform/core/Log.h"

namespace sky {

namespace {
/// Reads a line without its end, whether the file ends lines with LF or CR LF.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

/// Whether `line` is a recording's header: the JSON object of kHeader, written any way.
bool IsHeader(const std::string& line) {
    static const nlohmann::json expected = nlohmann::json::parse(InputRecording::kHeader);
    return nlohmann::json::parse(line, nullptr, false) == expected;
}

/// Reads one frame line into `script`; false with `error` set when it is malformed.
bool ReadFrameLine(const std::string& line, ScriptedInput& script, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const auto frame = json.find("frame");
    if (frame == json.end() || !frame->is_number_unsigned()) {
        error = "needs a \"frame\" number";
        return false;
    }
    const auto frameIndex = frame->get<uint64_t>();
    std::vector<InputEvent> events;
    if (const auto list = json.find("events"); list != json.end()) {
        if (!list->is_array()) {
            error = "\"events\" must be a list";
            return false;
        }
        for (const nlohmann::json& item : *list) {
            std::optional<InputEvent> event = InputEvent::FromJson(item, error);
            if (!event) return false;
            events.push_back(*event);
        }
    }
    if (const auto dt = json.find("dt"); dt != json.end()) {
        if (!dt->is_number() || dt->get<float>() < 0.0f) {
            error = "\"dt\" must be a number of seconds";
            return false;
        }
        script.SetFrameDelta(frameIndex, dt->get<float>());
    }
    for (const InputEvent& event : events) script.At(frameIndex, event);
    return true;
}
}  // namespace

std::unique_ptr<ScriptedInput> InputRecording::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("INPUT: cannot read the input recording " + path.string());
        return nullptr;
    }
    std::string line;
    if (!ReadLine(in, line) || !IsHeader(line)) {
        Log::Error("INPUT: " + path.string() + " is not an input recording (its first line is " +
                   "not " + kHeader + ")");
        return nullptr;
    }
    auto script = std::make_unique<ScriptedInput>();
    int lineNumber = 1;
    while (ReadLine(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        std::string error;
        if (!ReadFrameLine(line, *script, error)) {
            Log::Warning("INPUT: " + path.string() + " line " + std::to_string(lineNumber) +
                         " skipped: " + error);
        }
    }
    return script;
}

bool InputRecorder::Open(const std::filesystem::path& path) {
    _out.close();
    _path = path;
    _out.open(path, std::ios::out | std::ios::trunc);
    if (!_out) {
        Log::Error("INPUT: cannot write the input recording " + path.string());
        _out.close();
        return false;
    }
    _out << InputRecording::kHeader << '\n' << std::flush;
    return true;
}

void InputRecorder::WriteFrame(uint64_t frame, float deltaSeconds,
                               const std::vector<InputEvent>& events) {
    if (!_out.is_open()) return;
    nlohmann::ordered_json line = {{"frame", frame}, {"dt", deltaSeconds}};
    if (!events.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const InputEvent& event : events) list.push_back(event.ToJson());
        line["events"] = std::move(list);
    }
    _out << line.dump() << '\n' << std::flush;
    if (!_out) {
        Log::Error("INPUT: writing the input recording " + _path.string() +
                   " failed; recording stops");
        _out.close();
    }
}

}  // namespace sky
