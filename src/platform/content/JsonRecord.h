#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace sky {

/// Plain records (structs with a static DescribeFields(FieldList<T>&), no SKY_TYPE) to and
/// from compact JSON: one key per field, in field order.
class JsonRecord {
  public:
    /// Compact JSON ("{"seed":0,"cameraSpeed":1.0}"), keys in field order.
    template <class T>
    static std::string ToJson(const T& record) {
        detail::RecordBox<T> box(const_cast<T&>(record));
        return Write(box, box.Type().Fields());
    }
    /// Reads `text` into `record`. A missing key keeps the record's value; a value of the
    /// wrong kind or an unknown key is a warning and changes nothing. Returns false (record
    /// untouched) when the text is empty, or not a JSON object (with a warning).
    template <class T>
    static bool FromJson(std::string_view text, T& record) {
        T read = record;
        detail::RecordBox<T> box(read);
        if (!Read(text, box, box.Type().Fields())) return false;
        record = std::move(read);
        return true;
    }

  private:
    static std::string Write(const Object& box, const std::vector<FieldInfo>& fields);
    static bool Read(std::string_view text, Object& box, const std::vector<FieldInfo>& fields);
};

}  // namespace sky
