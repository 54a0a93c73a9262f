/*
 * Stores a pass's shader parameters by name; each setter finds or adds its entry through Param,
 * then writes the value that matches the kind.
 */
#include "platform/render/CameraPass.h"

namespace sky {

SKY_DEFINE_TYPE(CameraPass) { fields.Field("shader", &CameraPass::shader); }

ShaderParam& CameraPass::Param(std::string_view name, ShaderParam::Kind kind) {
    for (ShaderParam& param : _params) {
        if (param.name == name) {
            // A name set again with another type changes kind but keeps its place in the list.
            param.kind = kind;
            return param;
        }
    }
    // The reference holds only until the next parameter is added, as the vector may then move.
    ShaderParam& added = _params.emplace_back();
    added.name = std::string(name);
    added.kind = kind;
    return added;
}

void CameraPass::SetFloat(std::string_view name, float value) {
    Param(name, ShaderParam::Kind::Float).floatValue = value;
}

void CameraPass::SetInt(std::string_view name, int value) {
    Param(name, ShaderParam::Kind::Int).intValue = value;
}

void CameraPass::SetColor(std::string_view name, const Color& value) {
    Param(name, ShaderParam::Kind::Color).colorValue = value;
}

}  // namespace sky
