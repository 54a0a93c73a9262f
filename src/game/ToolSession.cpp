/*
 * Builds the engine for a tool by adding content, physics and audio modules, in that order.
 */
#include "game/ToolSession.h"

#include "game/GameOptions.h"
#include "platform/audio/AudioModule.h"
#include "platform/content/ContentModule.h"
#include "platform/physics/PhysicsWorld.h"

namespace skystack {

ToolSession::ToolSession(const std::filesystem::path& contentRoot,
                         const std::filesystem::path& dataDir) {
    sky::ContentSettings settings;
    settings.contentRoot = contentRoot;
    settings.dataDirectory = dataDir;
    settings.appName = kAppName;
    // The module takes its settings at construction, so they are filled in completely before this.
    _engine.AddModule(std::make_unique<sky::ContentModule>(settings));
    _engine.AddModule(std::make_unique<sky::PhysicsWorld>());
    // The true argument asks for the silent audio.
    _engine.AddModule(std::make_unique<sky::AudioModule>(true));
}

}  // namespace skystack
