#include "platform/content/JsonRecord.h"

#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

namespace sky {

namespace {
/// Records hold values only; a reference field has nothing to point at.
class RecordContext final : public ReadContext, public WriteContext {
  public:
    void Warn(std::string_view message) override {
        Log::Warning("CONTENT: JSON record: " + std::string(message));
    }
    Object* ResolveReference(const nlohmann::json&, bool) override {
        Warn("records cannot hold references");
        return nullptr;
    }
    nlohmann::json ReferenceTo(const Object*) override { return nullptr; }
};
}  // namespace

std::string JsonRecord::Write(const Object& box, const std::vector<FieldInfo>& fields) {
    // Keys in field order: nlohmann's object sorts keys, so the text is joined by hand.
    RecordContext context;
    std::string text = "{";
    for (const FieldInfo& field : fields) {
        if (text.size() > 1) text += ',';
        text += DumpJson(field.name) + ':' + DumpJson(field.write(box, context));
    }
    return text + "}";
}

bool JsonRecord::Read(std::string_view text, Object& box, const std::vector<FieldInfo>& fields) {
    RecordContext context;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return false;  // no text: no record
    const ParsedJson parsed = ParseJsonText(text, "text", false);
    if (!parsed.value || !parsed.value->is_object()) {
        context.Warn(parsed.value ? "the text is not a JSON object" : parsed.error);
        return false;
    }
    ReadFieldValues(box, fields, *parsed.value, context);
    return true;
}

}  // namespace sky
