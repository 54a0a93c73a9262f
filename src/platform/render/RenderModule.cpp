/*
 * Draws each frame with one painter: first the cameras below the overlays, then the overlays, then
 * the cameras marked to go over them. A camera fills its background, paints its renderers and runs
 * its passes before or after those renderers. The first pass may instead be folded into the
 * drawing ahead of it as a shade, which saves running it separately. Without a device nothing is
 * drawn and reading a frame fails.
 */
#include "platform/render/RenderModule.h"

#include "platform/content/JsonFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraPass.h"
#include "platform/render/ContentName.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Painter.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/ScreenShade.h"
#include "platform/render/TextureCache.h"

namespace sky {

// The atlas and the texture cache exist exactly when the device does, so a check of `_device`
// covers all three. The body uses `_contentRoot` because the parameter of that name has been moved
// from.
RenderModule::RenderModule(std::unique_ptr<RenderDevice> device, std::filesystem::path contentRoot)
    : _device(std::move(device)), _contentRoot(std::move(contentRoot)) {
    if (_device) {
        _atlas = std::make_unique<GlyphAtlas>(*_device);
        _textures = std::make_unique<TextureCache>(*_device, _contentRoot / "textures");
    }
}

RenderModule::~RenderModule() {
    // The cache and the atlas were built on the device, so they go first, while it still exists.
    _textures.reset();
    _atlas.reset();
    if (_device) {
        for (auto& [name, shader] : _shaders) {
            if (shader != 0) _device->DestroyShader(shader);
        }
    }
}

// Looks a shader up by name, compiling it on first use. The entry is created as 0 before any
// check, so each early return leaves a remembered failure: a bad name or file is warned about
// once, not every frame. For "blur" it reads shaders/blur.frag and, if there is one,
// shaders/blur.vert.
ShaderId RenderModule::ShaderFor(const std::string& name) {
    if (auto it = _shaders.find(name); it != _shaders.end()) return it->second;
    ShaderId& shader = _shaders[name];
    if (!IsSafeContentName(name)) {
        Log::Warning("RENDER: shader name leaves the shaders folder, pass skipped: " + name);
        return 0;
    }
    const std::filesystem::path file = _contentRoot / "shaders" / (name + ".frag");
    const FileText fragment = ReadFileText(file);
    if (!fragment.text) {
        Log::Warning(fragment.missing ? "RENDER: shader not found, pass skipped: " + file.string()
                                      : "RENDER: shader " + file.string() + " " + fragment.error +
                                            ", pass skipped");
        return 0;
    }
    // The vertex stage is optional: without one the pass only gets `uv`.
    const std::string vertex =
        ReadFileText(_contentRoot / "shaders" / (name + ".vert")).text.value_or(std::string());
    std::string error;
    shader = _device->CreateFullScreenShader(*fragment.text, vertex, error);
    if (shader == 0)
        Log::Warning("RENDER: shader " + file.string() +
                     " does not compile, pass skipped: " + error);
    return shader;
}

void RenderModule::FillBackground(const Camera& camera, Painter& painter) {
    if (camera.grade.empty() && !painter.shading()) {
        // Clear goes straight to the device, so batched shapes must be sent first or they would
        // land on top of the new background.
        painter.Flush();
        _device->Clear(camera.backgroundColor);
        return;
    }
    // A device clear would ignore the grade and the shade, so here the background is a
    // screen-sized rectangle that the painter can recolour. It is made opaque because the picture
    // is kept between frames and would show through.
    Color background = camera.backgroundColor;
    background.a = 1.0f;
    painter.SetView(Affine2{});
    painter.SetTransform(Affine2{});
    painter.SetGrade(&camera.grade, static_cast<float>(Screen::height()));
    painter.FillFlatRect(
        {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
        background);
    painter.SetGrade(nullptr, 0.0f);
}

// Only the first active pass below the overlays is asked. With A disabled, then B and C, B alone
// is a candidate; if B declines, nothing is folded, since C has to work on what B leaves. The
// shade is set before any camera draws and stays on until RunPasses reaches the folded pass, so it
// also covers cameras drawn before that pass's own.
void RenderModule::FoldFirstPass(const std::vector<Camera*>& cameras, Painter& painter) {
    _foldedPass = nullptr;
    for (Camera* camera : cameras) {
        if (camera->overScreenOverlays) continue;
        for (const CameraPass* pass : camera->sceneObject().GetComponents<CameraPass>()) {
            if (!pass->IsActiveAndEnabled()) continue;
            _foldedShade = {};
            if (!pass->DescribeShade(_foldedShade)) return;
            _foldedPass = pass;
            // The painter does not own the shade, so it is given the member, which outlives this
            // call.
            painter.SetShade(&_foldedShade, {static_cast<float>(Screen::width()),
                                             static_cast<float>(Screen::height())});
            return;
        }
    }
}

void RenderModule::DrawCamera(Camera& camera, Painter& painter, double time) {
    if (camera.clearMode == Camera::ClearMode::SolidColor) FillBackground(camera, painter);
    if (camera.passesUnderObjects) RunPasses(camera, painter, time);
    // The view is set after the early passes, because RunPasses leaves it at the identity.
    painter.SetView(camera.WorldToScreenMatrix());
    painter.SetGrade(&camera.grade, static_cast<float>(Screen::height()));
    _queue.Build(camera, _drawList);
    for (const Renderer* renderer : _drawList) renderer->Paint(painter);
    // Sends the renderers' shapes now, so that passes run after them work on a picture that
    // includes them.
    painter.Flush();
    painter.SetGrade(nullptr, 0.0f);
    _stats.renderers += static_cast<int>(_drawList.size());
    ++_stats.cameras;
    if (!camera.passesUnderObjects) RunPasses(camera, painter, time);
}

void RenderModule::RunPasses(Camera& camera, Painter& painter, double time) {
    for (CameraPass* pass : camera.sceneObject().GetComponents<CameraPass>()) {
        if (!pass->IsActiveAndEnabled()) continue;
        // Reaching the folded pass ends its shade, so whatever is drawn later keeps its own
        // colours. It still counts as a pass.
        if (pass == _foldedPass) {  // drawn already, as a shade over what came before
            painter.SetShade(nullptr, {});
            ++_stats.passes;
            continue;
        }
        // A pass that returns false here sits out this frame and is not counted.
        if (!pass->BeforePass()) continue;
        painter.SetView(Affine2{});
        painter.SetTransform(Affine2{});
        // A pass that can paint its effect through the painter needs no shader; the flush puts its
        // shapes into the picture before the next pass runs.
        if (pass->PaintOverPicture(painter)) {
            painter.Flush();
            ++_stats.passes;
            continue;
        }
        if (pass->shader.empty()) continue;
        const ShaderId shader = ShaderFor(pass->shader);
        if (shader == 0) continue;
        // The clock is appended to the module's own list, which is refilled for each pass, so
        // `_Time` never piles up. Its kind stays at the default, Float.
        _passParams = pass->params();
        ShaderParam& clock = _passParams.emplace_back();
        clock.name = "_Time";
        clock.floatValue = static_cast<float>(time);
        _device->RunFullScreenPass(shader, _passParams);
        ++_stats.passes;
    }
}

void RenderModule::Render(Engine& engine) {
    if (!_device) return;
    _stats = {};
    _device->BeginFrame(Screen::width(), Screen::height());
    // Made anew each frame, so its draw call count covers this frame alone.
    Painter painter(*_device, *_atlas, *_textures);
    const std::vector<Camera*> cameras = Camera::AllCameras();
    // With no camera to fill the background, the kept picture of the previous frame would
    // otherwise remain.
    if (cameras.empty()) _device->Clear(Color{0.0f, 0.0f, 0.0f, 1.0f});
    const double time = engine.time().time;
    FoldFirstPass(cameras, painter);
    for (Camera* camera : cameras) {
        if (!camera->overScreenOverlays) DrawCamera(*camera, painter, time);
    }

    painter.SetView(Affine2{});
    for (ScreenOverlay* overlay : ScreenOverlay::InDrawOrder()) {
        // Reset for each overlay, so that one overlay's transform does not carry over to the next.
        painter.SetTransform(Affine2{});
        overlay->DrawOverlay(painter);
    }
    // Sends the overlays before the remaining cameras draw, and before the draw calls are counted.
    painter.Flush();
    for (Camera* camera : cameras) {
        if (camera->overScreenOverlays) DrawCamera(*camera, painter, time);
    }
    _stats.drawCalls = painter.drawCalls();
    _device->EndFrame();
}

void RenderModule::SetKeepFrames(bool keep) {
    if (_device) _device->SetKeepFrames(keep);
}

bool RenderModule::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    return _device && _device->ReadLastFrame(rgba, width, height);
}

// Needs SetKeepFrames(true) before the frame is rendered, since the device keeps a copy only then.
bool RenderModule::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!ReadLastFrame(rgba, width, height)) {
        Log::Error("RENDER: no frame was rendered, so no screenshot was written to " +
                   file.string());
        return false;
    }
    // WritePng has already logged its own failure.
    if (!WritePng(file, rgba, width, height)) return false;
    Log::Info("RENDER: wrote screenshot " + file.string());
    return true;
}

}  // namespace sky
