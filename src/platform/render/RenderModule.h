#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ScreenShade.h"

namespace sky {

class CameraPass;
class GlyphAtlas;
class Painter;
class Renderer;
class TextureCache;

/// Draws each frame (step 8): every enabled camera in depth order with its renderers in
/// draw order and its full-screen passes, then the screen overlays, then the cameras that draw
/// over them, then shows the picture.
/// Without a device (headless) it draws nothing; cameras and Screen still work.
class RenderModule : public EngineModule {
  public:
    /// Counts from the last rendered frame.
    struct FrameStats {
        int cameras = 0;
        int renderers = 0;
        int passes = 0;
        int drawCalls = 0;
    };

    /// `device` may be null (headless). Textures come from <contentRoot>/textures and
    /// pass shaders from <contentRoot>/shaders.
    RenderModule(std::unique_ptr<RenderDevice> device, std::filesystem::path contentRoot);
    ~RenderModule() override;

    void Render(Engine& engine) override;

    /// Whether frames are drawn (a device exists).
    bool drawing() const { return _device != nullptr; }
    const FrameStats& lastFrame() const { return _stats; }
    /// Keeps a copy of each frame so that SaveScreenshot and ReadLastFrame work; costs a
    /// read-back per frame, so only screenshot runs and render tests turn it on.
    void SetKeepFrames(bool keep);
    /// Writes the last frame kept as a PNG; false (logged) when there is none or the file
    /// cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file);
    /// The last frame kept as RGBA rows, top row first; false when none was kept.
    bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height);

  private:
    ShaderId ShaderFor(const std::string& name);
    void DrawCamera(class Camera& camera, Painter& painter, double time);
    void FillBackground(const class Camera& camera, Painter& painter);
    void RunPasses(class Camera& camera, Painter& painter, double time);
    /// Finds the frame's first pass among `cameras` and, when it describes a shade, starts
    /// darkening with it.
    void FoldFirstPass(const std::vector<class Camera*>& cameras, Painter& painter);

    std::unique_ptr<RenderDevice> _device;
    std::filesystem::path _contentRoot;
    std::unique_ptr<GlyphAtlas> _atlas;
    std::unique_ptr<TextureCache> _textures;
    std::unordered_map<std::string, ShaderId> _shaders;  // 0: failed, not retried
    RenderQueue _queue;
    std::vector<const Renderer*> _drawList;
    std::vector<ShaderParam> _passParams;
    const CameraPass* _foldedPass = nullptr;  // this frame's pass drawn as a shade, if any
    ScreenShade _foldedShade;
    FrameStats _stats;
};

}  // namespace sky
