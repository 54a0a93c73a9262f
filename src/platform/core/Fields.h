#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace sky {

class DataAsset;

/// Maps originals to their clones while a tree is cloned; references to anything outside the
/// tree keep their target.
class CloneMap {
  public:
    void Add(const Object* original, Object* clone) { _map[original] = clone; }
    Object* Remap(Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? original : it->second;
    }

  private:
    std::unordered_map<const Object*, Object*> _map;
};

/// What reading a field needs from the loader: reference resolution and a place for warnings
/// (the loader adds the file and object path).
class ReadContext {
  public:
    virtual ~ReadContext() = default;
    virtual void Warn(std::string_view message) = 0;
    /// Resolves a reference value: an object path in the same file, {"template": path} or,
    /// when wantsAsset, a data asset name. Nullptr (after a warning) when it does not resolve.
    virtual Object* ResolveReference(const nlohmann::json& value, bool wantsAsset) = 0;
};

/// What writing a field needs: how to name a referenced object.
class WriteContext {
  public:
    virtual ~WriteContext() = default;
    virtual nlohmann::json ReferenceTo(const Object* target) = 0;
};

/// Picks the component of type T on a resolved object (itself, or a component on it).
template <class T>
T* AdaptReference(Object* resolved);

namespace detail {
/// The JSON number for a float: the shortest decimal that reads back as the same float, so
/// saved files show 0.1 rather than 0.10000000149011612.
nlohmann::json FloatToJson(float value);
/// A JSON list of the values, each written as FloatToJson writes it.
template <class... F>
nlohmann::json FloatsToJson(F... values) {
    return {FloatToJson(values)...};
}

/// Lets plain records (structs that are not Objects) use FieldList: their field functions
/// reach the record through this box. Made on the stack by the record serializer.
template <class T>
class RecordBox final : public Object {
  public:
    explicit RecordBox(T& record) : record(record) {}
    const TypeInfo& Type() const override;
    T& record;
};

/// The declaring object of a field: the Object itself, or the record inside a RecordBox.
template <class T>
T& FieldOwner(Object& object) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T&>(object);
    } else {
        return static_cast<RecordBox<T>&>(object).record;
    }
}
template <class T>
const T& FieldOwner(const Object& object) {
    return FieldOwner<T>(const_cast<Object&>(object));
}
}  // namespace detail

/// How a value kind copies, reads and writes. Specialised per kind below.
template <class V, class Enable = void>
struct FieldTraits;

/// The copy of the kinds that hold no references: plain assignment.
template <class V>
struct CopiedByValue {
    static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
};

template <class V>
requires(std::is_same_v<V, bool> || std::is_same_v<V, std::string>) struct FieldTraits<V>
    : CopiedByValue<V> {
    static std::string Kind() { return std::is_same_v<V, bool> ? "bool" : "string"; }
    static bool Read(const nlohmann::json& j, V& v, ReadContext&) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!j.is_boolean()) return false;
        } else {
            if (!j.is_string()) return false;
        }
        v = j.get<V>();
        return true;
    }
    static nlohmann::json Write(const V& v, WriteContext&) { return v; }
};

template <class V>
requires(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) struct FieldTraits<V>
    : CopiedByValue<V> {
    static std::string Kind() { return std::is_integral_v<V> ? "int" : "float"; }
    static bool Read(const nlohmann::json& j, V& v, ReadContext&) { return JsonToNumber(j, v); }
    static nlohmann::json Write(const V& v, WriteContext&) {
        if constexpr (std::is_same_v<V, float>) {
            return detail::FloatToJson(v);
        } else {
            return v;
        }
    }
};

namespace detail {
bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount,
                size_t* count);
}  // namespace detail

template <>
struct FieldTraits<Vector2> : CopiedByValue<Vector2> {
    static std::string Kind() { return "vector2"; }
    static bool Read(const nlohmann::json& j, Vector2& v, ReadContext&) {
        float f[2] = {};
        if (!detail::ReadFloats(j, f, 2, 2, nullptr)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static nlohmann::json Write(const Vector2& v, WriteContext&) {
        return detail::FloatsToJson(v.x, v.y);
    }
};

template <>
struct FieldTraits<Vector3> : CopiedByValue<Vector3> {
    static std::string Kind() { return "vector3"; }
    static bool Read(const nlohmann::json& j, Vector3& v, ReadContext&) {
        float f[3] = {};
        size_t n = 0;
        if (!detail::ReadFloats(j, f, 2, 3, &n)) return false;
        v = {f[0], f[1], n == 3 ? f[2] : 0.0f};
        return true;
    }
    static nlohmann::json Write(const Vector3& v, WriteContext&) {
        return detail::FloatsToJson(v.x, v.y, v.z);
    }
};

/// Quaternions read as Euler degrees [x, y, z], a single z angle, or [x, y, z, w].
template <>
struct FieldTraits<Quaternion> : CopiedByValue<Quaternion> {
    static std::string Kind() { return "rotation"; }
    static bool Read(const nlohmann::json& j, Quaternion& q, ReadContext&) {
        if (float angle = 0.0f; JsonToFloat(j, angle)) {
            q = Quaternion::Euler(0.0f, 0.0f, angle);
            return true;
        }
        float f[4] = {};
        size_t n = 0;
        if (!detail::ReadFloats(j, f, 3, 4, &n)) return false;
        q = n == 3 ? Quaternion::Euler(f[0], f[1], f[2])
                   : Quaternion{f[0], f[1], f[2], f[3]}.Normalized();
        return true;
    }
    static nlohmann::json Write(const Quaternion& q, WriteContext&) {
        return detail::FloatsToJson(q.x, q.y, q.z, q.w);
    }
};

/// Colours read as [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> : CopiedByValue<Color> {
    static std::string Kind() { return "colour"; }
    static bool Read(const nlohmann::json& j, Color& c, ReadContext&);
    static nlohmann::json Write(const Color& c, WriteContext&) {
        return detail::FloatsToJson(c.r, c.g, c.b, c.a);
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Kind() { return "reference"; }
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
        T* target = s.Get();
        if (target == nullptr) {
            d = nullptr;
            return;
        }
        Object* remapped = map.Remap(static_cast<Object*>(target));
        d = Ref<T>(dynamic_cast<T*>(remapped));
    }
    static bool Read(const nlohmann::json& j, Ref<T>& r, ReadContext& context) {
        if (j.is_null()) {
            r = nullptr;
            return true;
        }
        Object* resolved = context.ResolveReference(j, std::is_base_of_v<DataAsset, T>);
        if (resolved == nullptr) {
            r = nullptr;
            return true;  // the context has warned
        }
        T* adapted = AdaptReference<T>(resolved);
        if (adapted == nullptr) {
            context.Warn("reference does not hold the expected type");
        }
        r = adapted;
        return true;
    }
    static nlohmann::json Write(const Ref<T>& r, WriteContext& context) {
        return context.ReferenceTo(r.Get());
    }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static std::string Kind() { return "list<" + FieldTraits<V>::Kind() + ">"; }
    static void Copy(std::vector<V>& d, const std::vector<V>& s, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(d[i], s[i], map);
    }
    static bool Read(const nlohmann::json& j, std::vector<V>& v, ReadContext& context) {
        if (!j.is_array()) return false;
        std::vector<V> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<V>::Read(j[i], items[i], context)) return false;
        }
        v = std::move(items);
        return true;
    }
    static nlohmann::json Write(const std::vector<V>& v, WriteContext& context) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& item : v) out.push_back(FieldTraits<V>::Write(item, context));
        return out;
    }
};

/// The words every reader of authored values uses, so that an author meets one set of
/// messages wherever a value is refused. The reader's context adds the file and the place.
struct FieldMessages {
    static std::string WrongKind(std::string_view field, std::string_view kind,
                                 const nlohmann::json& value);
    static std::string NotListed(std::string_view field, const nlohmann::json& value,
                                 const std::vector<std::string>& listed);
    static std::string OutOfRange(std::string_view field, const FieldRange& range, double used);
    static std::string UnknownField(std::string_view field);
};

/// `value`, or the nearer bound of `range` (after a warning) when it is a number outside it.
nlohmann::json ClampToRange(std::string_view field, const nlohmann::json& value,
                            const FieldRange& range, ReadContext& context);

/// Reads one authored value as a V. A number outside `range` reads as the nearer bound; a
/// value of the wrong kind warns and leaves `out` as it was (false).
template <class V>
bool ReadFieldValue(std::string_view field, const nlohmann::json& value, V& out,
                    ReadContext& context, const FieldRange* range = nullptr) {
    const bool read =
        range != nullptr
            ? FieldTraits<V>::Read(ClampToRange(field, value, *range, context), out, context)
            : FieldTraits<V>::Read(value, out, context);
    if (!read) context.Warn(FieldMessages::WrongKind(field, FieldTraits<V>::Kind(), value));
    return read;
}

/// Names and values of an enumeration as content spells them.
template <class E>
using EnumNames = std::vector<std::pair<std::string, E>>;

namespace detail {
template <class E>
bool EnumFromJson(const nlohmann::json& value, const EnumNames<E>& names, E& out) {
    // A number names a listed value too; any other number would reach code that indexes
    // tables by the enum.
    const bool byNumber = value.is_number_integer();
    if (!byNumber && !value.is_string()) return false;
    for (const auto& [label, e] : names) {
        const bool match = byNumber
                               ? value == nlohmann::json(static_cast<std::underlying_type_t<E>>(e))
                               : label == value.get<std::string>();
        if (match) {
            out = e;
            return true;
        }
    }
    return false;
}

template <class E>
std::vector<std::string> EnumLabels(const EnumNames<E>& names) {
    std::vector<std::string> labels;
    for (const auto& [label, e] : names) labels.push_back(label);
    return labels;
}
}  // namespace detail

/// Reads an enumeration by name, or by the number of a listed value; anything else warns and
/// leaves `out` as it was (false).
template <class E>
bool ReadEnumValue(std::string_view field, const nlohmann::json& value, const EnumNames<E>& names,
                   E& out, ReadContext& context) {
    if (detail::EnumFromJson(value, names, out)) return true;
    context.Warn(FieldMessages::NotListed(field, value, detail::EnumLabels(names)));
    return false;
}

/// Reads each key of the JSON object `values` into the field of that name of `target`; a key
/// no field has is a warning, and the other keys are still read.
void ReadFieldValues(Object& target, const std::vector<FieldInfo>& fields,
                     const nlohmann::json& values, ReadContext& context);

template <class T>
class FieldList;
template <class T>
void DescribeInto(std::vector<FieldInfo>& fields);

/// A plain record (a struct that is not an Object) with a static DescribeFields(FieldList<R>&).
template <class R>
concept FieldRecord = !std::is_base_of_v<Object, R> && requires(FieldList<R> & list) {
    R::DescribeFields(list);
};

/// A record held in a field (or a list of them): a JSON object with one key per field of the
/// record. Missing keys keep the record's defaults; an unknown key or a value of the wrong
/// kind is a warning and the rest is still read.
template <FieldRecord R>
struct FieldTraits<R> {
    static std::string Kind() { return "record"; }
    static void Copy(R& d, const R& s, const CloneMap& map) {
        detail::RecordBox<R> to(d);
        const detail::RecordBox<R> from(const_cast<R&>(s));
        for (const FieldInfo& field : to.Type().Fields()) field.copy(to, from, map);
    }
    static bool Read(const nlohmann::json& j, R& r, ReadContext& context) {
        if (!j.is_object()) return false;
        detail::RecordBox<R> box(r);
        ReadFieldValues(box, box.Type().Fields(), j, context);
        return true;
    }
    static nlohmann::json Write(const R& r, WriteContext& context) {
        const detail::RecordBox<R> box(const_cast<R&>(r));
        nlohmann::json out = nlohmann::json::object();
        for (const FieldInfo& field : box.Type().Fields()) {
            out[field.name] = field.write(box, context);
        }
        return out;
    }
};

/// Collects the fields of type T. Used inside T::DescribeFields.
template <class T>
class FieldList {
  public:
    explicit FieldList(std::vector<FieldInfo>& out) : _out(out) {}

    /// An authored field; the JSON key is `name`. The member may be declared in an
    /// unregistered base of T, which lets kinds that share a base name its fields their own way.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> FieldList& Field(std::string name, V Owner::*declared) {
        V T::*member = declared;
        using Traits = FieldTraits<V>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = Traits::Kind();
        info.copy = [member](Object& dst, const Object& src, const CloneMap& map) {
            Traits::Copy(detail::FieldOwner<T>(dst).*member, detail::FieldOwner<T>(src).*member,
                         map);
        };
        info.read = ValueReader(member, info.name, nullptr);
        info.write = [member](const Object& source, WriteContext& context) {
            return Traits::Write(detail::FieldOwner<T>(source).*member, context);
        };
        const std::string key = info.name;
        Replace(std::move(info));
        if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
            _rangeLast = [this, member, key](FieldRange range) {
                FieldInfo& field = *Named(key);
                field.range = range;
                field.read = ValueReader(member, key, &range);
            };
        }
        return *this;
    }

    /// Bounds, both included, for the number field added last: a number outside them is a
    /// warning and reads as the nearer bound.
    FieldList& Range(double min, double max) {
        assert(_rangeLast && "Range follows a number field");
        _rangeLast(FieldRange{min, max});
        return *this;
    }

    /// An enumeration stored by name (the number of a listed value is accepted too); any other
    /// value is a warning and the field keeps its value. The member may be declared in an
    /// unregistered base of T, as with Field.
    template <class E, class Owner>
    requires std::is_enum_v<E> && std::is_base_of_v<Owner, T> FieldList& Enum(std::string name,
                                                                              E Owner::*declared,
                                                                              EnumNames<E> names) {
        E T::*member = declared;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = "enum";
        info.copy = AssigningCopy(member);
        info.read = [member, names, key = info.name](Object& target, const nlohmann::json& value,
                                                     ReadContext& context) {
            ReadEnumValue(key, value, names, detail::FieldOwner<T>(target).*member, context);
        };
        info.write = [member, names](const Object& source, WriteContext&) {
            return EnumToJson(detail::FieldOwner<T>(source).*member, names);
        };
        Replace(std::move(info));
        return *this;
    }

    /// A list of enumeration values, each stored as Enum stores one. A list with an unknown
    /// value is refused whole (a warning), keeping the field as it was.
    template <class E>
    requires std::is_enum_v<E> FieldList& EnumList(std::string name, std::vector<E> T::*member,
                                                   EnumNames<E> names) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = "list<enum>";
        info.copy = AssigningCopy(member);
        info.read = [member, names, key = info.name](Object& target, const nlohmann::json& value,
                                                     ReadContext& context) {
            if (!value.is_array()) {
                context.Warn(FieldMessages::WrongKind(key, "list<enum>", value));
                return;
            }
            std::vector<E> items;
            for (const nlohmann::json& item : value) {
                E e{};
                if (!ReadEnumValue(key, item, names, e, context)) return;
                items.push_back(e);
            }
            detail::FieldOwner<T>(target).*member = std::move(items);
        };
        info.write = [member, names](const Object& source, WriteContext&) {
            nlohmann::json out = nlohmann::json::array();
            for (E e : detail::FieldOwner<T>(source).*member) out.push_back(EnumToJson(e, names));
            return out;
        };
        Replace(std::move(info));
        return *this;
    }

    /// Adds the fields of a registered base class first.
    template <class Base>
    requires std::is_base_of_v<Base, T> FieldList& Inherit() {
        FieldList<Base> base(_out);
        Base::DescribeFields(base);
        return *this;
    }

  private:
    /// Clones a field that holds no references by plain assignment.
    template <class V>
    static auto AssigningCopy(V T::*member) {
        return [member](Object& dst, const Object& src, const CloneMap&) {
            detail::FieldOwner<T>(dst).*member = detail::FieldOwner<T>(src).*member;
        };
    }
    template <class V>
    static auto ValueReader(V T::*member, std::string key, const FieldRange* range) {
        std::optional<FieldRange> bounds;
        if (range != nullptr) bounds = *range;
        return [member, key = std::move(key), bounds](Object& target, const nlohmann::json& value,
                                                      ReadContext& context) {
            ReadFieldValue(key, value, detail::FieldOwner<T>(target).*member, context,
                           bounds ? &*bounds : nullptr);
        };
    }
    template <class E>
    static nlohmann::json EnumToJson(E e, const EnumNames<E>& names) {
        for (const auto& [label, candidate] : names) {
            if (candidate == e) return label;
        }
        return static_cast<int>(e);
    }
    FieldInfo* Named(std::string_view name) {
        for (FieldInfo& existing : _out) {
            if (existing.name == name) return &existing;
        }
        return nullptr;
    }
    /// Adds `info`, or puts it in place of the field of its name; a Range that follows is
    /// not for the field before.
    void Replace(FieldInfo info) {
        _rangeLast = nullptr;
        if (FieldInfo* existing = Named(info.name)) {
            *existing = std::move(info);
        } else {
            _out.push_back(std::move(info));
        }
    }
    std::vector<FieldInfo>& _out;
    /// Gives the number field added last its bounds; empty after any other field.
    std::function<void(FieldRange)> _rangeLast;
};

template <class T>
std::unique_ptr<Object> CreateInstance() {
    return std::make_unique<T>();
}

template <class T>
void DescribeInto(std::vector<FieldInfo>& fields) {
    FieldList<T> list(fields);
    T::DescribeFields(list);
}

template <class T>
TypeInfo MakeTypeInfo(const char* name, TypeInfo::Category category) {
    TypeInfo::Factory factory = nullptr;
    if constexpr (!std::is_abstract_v<T>) factory = &CreateInstance<T>;
    return TypeInfo(name, category, factory, &DescribeInto<T>);
}

namespace detail {
template <class T>
const TypeInfo& RecordBox<T>::Type() const {
    static const TypeInfo type("Record", TypeInfo::Category::Record, nullptr, &DescribeInto<T>);
    return type;
}
}  // namespace detail

}  // namespace sky

/// Inside a registered class's body (first thing): declares its type and its field list.
#define SKY_TYPE(Class)                                                   \
  public:                                                                 \
    static const ::sky::TypeInfo& StaticType();                           \
    const ::sky::TypeInfo& Type() const override { return StaticType(); } \
    static void DescribeFields(::sky::FieldList<Class>& fields);          \
                                                                          \
  private:

/// In the class's .cpp: defines its type. Follow with the body of DescribeFields. The type is
/// known to content once it is listed in RegisterEngineTypes() or RegisterGameTypes().
#define SKY_DEFINE_TYPE(Class)                                                              \
    const ::sky::TypeInfo& Class::StaticType() {                                            \
        static const ::sky::TypeInfo type =                                                 \
            ::sky::MakeTypeInfo<Class>(#Class, std::is_base_of_v<::sky::Component, Class>   \
                                                   ? ::sky::TypeInfo::Category::Component   \
                                                   : ::sky::TypeInfo::Category::DataAsset); \
        return type;                                                                        \
    }                                                                                       \
    void Class::DescribeFields([[maybe_unused]] ::sky::FieldList<Class>& fields)
