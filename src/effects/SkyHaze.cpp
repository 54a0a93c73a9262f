/*
 * Samples haze and darkening at 33 heights when enabled and stores them in the camera's grade as
 * one scale and offset per row; disabling empties the rows again. The fields are read only in
 * OnEnable, so a later change shows once the component is enabled anew.
 */
#include "effects/SkyHaze.h"

#include "platform/render/Camera.h"

namespace skystack {

namespace {
// As finely as the haze changes: steps between rows stay below a level of 8-bit colour.
constexpr int kRows = 33;

}  // namespace

SKY_DEFINE_TYPE(SkyHaze) {
    fields.Field("hazeStrength", &SkyHaze::hazeStrength).Range(0.0, 1.0);
    fields.Field("hazeHeight", &SkyHaze::hazeHeight).Range(0.0, 1.0);
    fields.Field("topDarkening", &SkyHaze::topDarkening).Range(0.0, 1.0);
    fields.Field("darkeningFrom", &SkyHaze::darkeningFrom).Range(0.0, 1.0);
}

void SkyHaze::OnEnable() {
    auto* camera = GetComponent<sky::Camera>();
    if (camera == nullptr) return;
    camera->grade.rows.resize(kRows);
    for (int row = 0; row < kRows; ++row) {
        const float y = static_cast<float>(row) / static_cast<float>(kRows - 1);
        const float haze = hazeStrength * (1.0f - sky::Mathf::SmoothStep(0.0f, hazeHeight, y));
        const float keep = 1.0f - topDarkening * sky::Mathf::SmoothStep(darkeningFrom, 1.0f, y);
        // The formula multiplied out to c * scale + offset. With the default fields the bottom row
        // has haze 0.22 and keep 1, so scale 0.78 and offset 0.22; the top row has scale 0.9 and
        // offset 0.
        const float scale = (1.0f - haze) * keep;
        const float offset = haze * keep;
        camera->grade.rows[static_cast<size_t>(row)] = {{scale, scale, scale, 1.0f},
                                                        {offset, offset, offset, 0.0f}};
    }
}

void SkyHaze::OnDisable() {
    if (auto* camera = GetComponent<sky::Camera>()) camera->grade.rows.clear();
}

}  // namespace skystack
