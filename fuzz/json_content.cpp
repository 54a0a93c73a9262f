// Content JSON read by the game's own readers: the same text as a template (then cloned), as a
// scene loaded into an engine and as a data asset, with no other content to refer to.
#include "FuzzSupport.h"
#include "platform/content/DataAssets.h"
#include "platform/content/ObjectTreeReader.h"
#include "platform/content/ResourceLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "support/ContentProbes.h"

namespace {

/// Content with no other files: every template and asset reference is left unresolved.
class NoOtherContent final : public sky::ContentResolver {
  public:
    sky::SceneObject* LoadTemplate(std::string_view) override { return nullptr; }
    sky::DataAsset* FindDataAsset(std::string_view) override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    sky::fuzz::SilenceLog();
    static const bool registered = [] {
        sky::RegisterTypes<sky::test::KindsProbe, sky::test::ProbeAsset>();
        return true;
    }();
    (void)registered;
    sky::fuzz::WriteScratchFile("Resources/fuzz.tpl.json", data, size);
    sky::fuzz::WriteScratchFile("scenes/fuzz.scene.json", data, size);
    sky::fuzz::WriteScratchFile("data/fuzz.asset.json", data, size);
    {
        // One engine per input, so no input sees the objects of another.
        sky::Engine engine;
        const sky::ContentPaths paths(sky::fuzz::ScratchFolder());
        NoOtherContent resolver;
        sky::TemplateCache templates(paths, resolver);
        if (const sky::SceneObject* root = templates.Load("fuzz")) {
            (void)sky::Engine::CloneDetached(*root);
        }
        sky::SceneLoading scenes(paths, resolver);
        (void)scenes.Load("fuzz", sky::LoadSceneMode::Single);
        sky::DataAssetStore assets(paths, resolver);
        (void)assets.Find("fuzz");
    }
    std::error_code ignored;
    fs::remove_all(sky::fuzz::ScratchFolder(), ignored);
    return 0;
}
