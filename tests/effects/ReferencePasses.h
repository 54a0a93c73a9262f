// The game's screen effects written the straightforward way, as passes reading and replacing the
// picture per pixel: the look their cheap versions (a grade, a shade) must keep, and how a
// picture is compared with it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/OffscreenGraphics.h"

namespace skystack::test {

inline constexpr const char* kSkyReference = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D _MainTex;
void main() {
    vec4 picture = texture2D(_MainTex, uv);
    float haze = (1.0 - smoothstep(0.0, 0.55, uv.y)) * 0.22;
    float depth = smoothstep(0.6, 1.0, uv.y) * 0.10;
    gl_FragColor = vec4(mix(picture.rgb, vec3(1.0), haze) * (1.0 - depth), 1.0);
}
)";

/// `darkness` is the vignette's power over 100.
inline constexpr const char* kVignetteReference = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D _MainTex;
uniform vec2 _ScreenSize;
uniform float darkness;
void main() {
    vec4 picture = texture2D(_MainTex, uv);
    vec2 centred = (uv - 0.5) * vec2(1.0, _ScreenSize.y / max(_ScreenSize.x, 1.0));
    float fall = smoothstep(0.45, 1.15, length(centred));
    gl_FragColor = vec4(picture.rgb * (1.0 - darkness * fall), 1.0);
}
)";

/// Writes them as sky_reference.frag and vignette_reference.frag into `shaders`.
inline void WriteReferencePasses(const std::filesystem::path& shaders) {
    std::ofstream(shaders / "sky_reference.frag") << kSkyReference;
    std::ofstream(shaders / "vignette_reference.frag") << kVignetteReference;
}

/// The largest difference in any channel between two pictures of one size, and where it is.
struct LookDifference {
    int worst = 0;
    int x = 0;
    int y = 0;  // from the bottom
};

inline LookDifference Compare(const std::vector<sky::test::OffscreenGraphics::Pixel>& a,
                              const std::vector<sky::test::OffscreenGraphics::Pixel>& b,
                              int width) {
    LookDifference found;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const int difference = std::max(
            {std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        if (difference > found.worst) {
            found.worst = difference;
            found.x = static_cast<int>(i % static_cast<size_t>(width));
            found.y = static_cast<int>(i / static_cast<size_t>(width));
        }
    }
    return found;
}

}  // namespace skystack::test
