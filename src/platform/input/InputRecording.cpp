/*
 * Writes input frames as lines of JSON and turns such text back into a ScriptedInput. Load hands
 * the file's text to Read, which insists on the header and then passes each non-empty line to
 * ReadFrameLine; a bad line costs only itself, a bad header the whole recording. In the other
 * direction, InputRecorder::Open writes the header and WriteFrame adds a line per call until Close
 * or a failed write.
 */
#include "platform/input/InputRecording.h"

#include <string>

#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

namespace sky {

namespace {
/// Whether `line` is a recording's header: the JSON object of kHeader, written any way.
bool IsHeader(std::string_view line) {
    // Comparing parsed values makes spacing and member order irrelevant, but an extra member or a
    // version of 2 still fails.
    static const nlohmann::json expected = nlohmann::json::parse(InputRecording::kHeader);
    const ParsedJson parsed = ParseJsonText(line, "the header", false);
    return parsed.value && *parsed.value == expected;
}

/// Reads one frame line into `script`; false with `error` set when it is malformed. `events`
/// counts the events read so far, to keep the whole recording within kMaxEvents.
bool ReadFrameLine(std::string_view line, ScriptedInput& script, size_t& events,
                   std::string& error) {
    // Every check comes before the first change to `script` or `events`, so a refused line leaves
    // no half-read frame behind.
    const ParsedJson parsed = ParseJsonText(line, "the line", false);
    if (!parsed.value || !parsed.value->is_object()) {
        error = parsed.value ? "not a JSON object" : parsed.error;
        return false;
    }
    const nlohmann::json& json = *parsed.value;
    const auto frame = json.find("frame");
    // nlohmann parses only whole numbers without a minus sign as unsigned, so -1 and 12.0 are
    // refused before get() runs.
    if (frame == json.end() || !frame->is_number_unsigned() ||
        frame->get<uint64_t>() >= InputRecording::kMaxFrames) {
        error = "needs a \"frame\" number below " + std::to_string(InputRecording::kMaxFrames);
        return false;
    }
    const auto frameIndex = frame->get<uint64_t>();
    std::vector<InputEvent> frameEvents;
    if (const auto list = json.find("events"); list != json.end()) {
        if (!list->is_array()) {
            error = "\"events\" must be a list";
            return false;
        }
        // Checked before any event is converted. With 1048570 events already read, a list of 6
        // still fits the limit of 1048576, while a list of 7 loses the whole line.
        if (events + list->size() > InputRecording::kMaxEvents) {
            error = "the recording holds more than " + std::to_string(InputRecording::kMaxEvents) +
                    " events";
            return false;
        }
        for (const nlohmann::json& item : *list) {
            std::optional<InputEvent> event = InputEvent::FromJson(item, error);
            if (!event) return false;
            frameEvents.push_back(*event);
        }
    }
    float seconds = 0.0f;
    if (const auto dt = json.find("dt"); dt != json.end()) {
        if (!JsonToFloat(*dt, seconds) || seconds < 0.0f) {
            error = "\"dt\" must be a number of seconds";
            return false;
        }
        script.SetFrameDelta(frameIndex, seconds);
    }
    events += frameEvents.size();
    for (const InputEvent& event : frameEvents) script.At(frameIndex, event);
    return true;
}

/// The warnings about skipped lines stop after this many, so a hostile file cannot flood the
/// log; the rest are counted in one line.
constexpr int kMaxLineWarnings = 20;
}  // namespace

std::unique_ptr<ScriptedInput> InputRecording::Load(const std::filesystem::path& path) {
    const FileText read = ReadFileText(path);
    if (!read.text) {
        Log::Error("INPUT: cannot read the input recording " + path.string() + ": " + read.error);
        return nullptr;
    }
    return Read(*read.text, path.string());
}

std::unique_ptr<ScriptedInput> InputRecording::Read(std::string_view text,
                                                    const std::string& displayName) {
    std::string_view rest = text;
    // Cuts the next line off `rest`. With no '\n' left, substr takes everything and `rest` becomes
    // empty, so a last line without a line end is still read.
    const auto nextLine = [&rest] {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);  // written on Windows
        return line;
    };
    if (!IsHeader(nextLine())) {
        Log::Error("INPUT: " + displayName + " is not an input recording (its first line is " +
                   "not " + kHeader + ")");
        return nullptr;
    }
    auto script = std::make_unique<ScriptedInput>();
    size_t events = 0;
    int skipped = 0;
    for (int lineNumber = 2; !rest.empty(); ++lineNumber) {
        const std::string_view line = nextLine();
        if (line.empty()) continue;
        std::string error;
        if (ReadFrameLine(line, *script, events, error)) continue;
        // With 25 bad lines, 20 are named and the summary below reports 5 more.
        if (++skipped <= kMaxLineWarnings) {
            Log::Warning("INPUT: " + displayName + " line " + std::to_string(lineNumber) +
                         " skipped: " + error);
        }
    }
    if (skipped > kMaxLineWarnings) {
        Log::Warning("INPUT: " + displayName + ": " + std::to_string(skipped - kMaxLineWarnings) +
                     " more lines skipped");
    }
    return script;
}

bool InputRecorder::Open(const std::filesystem::path& path) {
    // A stream that is still open would refuse the new file. With nothing open, close() just sets
    // the fail bit, which a successful open() clears.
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
    // dump() without an indent writes no line breaks, which Read needs because it splits at '\n'.
    // The flush also brings a write error into the stream state tested next.
    _out << line.dump() << '\n' << std::flush;
    if (!_out) {
        Log::Error("INPUT: writing the input recording " + _path.string() +
                   " failed; recording stops");
        // Closing makes later calls return at the is_open() test, so a failure is reported once
        // rather than every frame.
        _out.close();
    }
}

}  // namespace sky
