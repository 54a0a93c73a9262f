/*
 * Loads templates and data assets from the test content and checks their values, their sharing and
 * their failures. A template is a detached SceneObject tree that is handed out as one shared
 * instance per path, so many checks compare plain pointers. Instantiate turns such a tree into a
 * separate copy in the scene, and the same helper judges both the template and the copy.
 * Asynchronous requests only make progress while the world is stepped, and their results land in
 * the same cache as synchronous loads. The fixture adds the content module, which the facade test
 * leaves out on purpose.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/content/ContentModule.h"
#include "support/ContentProbes.h"
#include "support/TestContent.h"

namespace sky {
namespace {

using test::KindsProbe;
using test::ProbeAsset;
using test::ThreadProbe;

// Serves only as the wrong type to ask for; no asset of this type is expected to be found.
class OtherAsset : public DataAsset {
    SKY_TYPE(OtherAsset)
};
SKY_DEFINE_TYPE(OtherAsset) {}

class TemplateLoadTest : public ::testing::Test {
  protected:
    test::TestWorld world;
    ContentModule& content = test::AddTestContent(world);
};

// Works for a template and for a clone, because references are compared with objects found below
// the given root: a clone still pointing into its template would fail. A failed ASSERT leaves only
// this function, not the test that called it.
void ExpectAllKinds(const SceneObject& root) {
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.layer(), 3);
    EXPECT_EQ(root.transform().localPosition(), Vector3(1.0f, 2.0f, 0.0f));
    // Angles are compared with a tolerance, unlike the positions and scales, whose small whole
    // numbers a float holds exactly.
    EXPECT_NEAR(root.transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(root.transform().localScale(), Vector3(2.0f, 3.0f, 1.0f));
    const auto* probe = root.GetComponent<KindsProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    // The two escapes are the UTF-8 bytes of an e-acute. The second one ends where it should
    // because 'l' is not a hex digit.
    EXPECT_EQ(probe->label, "h\xC3\xA9llo");
    EXPECT_EQ(probe->mode, KindsProbe::Mode::Fast);
    EXPECT_EQ(probe->offset, Vector2(0.5f, -1.0f));
    EXPECT_EQ(probe->point, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(probe->turn.EulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(probe->tint, Color::Hex(0xFF8000));
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->names, (std::vector<std::string>{"a", "b"}));

    const SceneObject* child = root.FindChild("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->activeSelf());
    const auto* childProbe = child->GetComponent<KindsProbe>();
    ASSERT_NE(childProbe, nullptr);
    // The component's own switch is separate from the active flag of its object; both are off here
    // and each has to load by itself.
    EXPECT_FALSE(childProbe->enabled());
    EXPECT_EQ(childProbe->count, 1);
    EXPECT_EQ(probe->target.Get(), child);
    EXPECT_EQ(probe->peer.Get(), childProbe);
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[0].Get(), &root);
    EXPECT_EQ(probe->targets[1].Get(), child);
    // An entry that refers to nothing keeps its place as an empty reference, which is why the size
    // is 3 and not 2.
    EXPECT_EQ(probe->targets[2].Get(), nullptr);
}

TEST_F(TemplateLoadTest, EveryFieldKindLoadsAndReferencesResolve) {
    SceneObject* root = ResourceLoader::Load("Test/AllKinds");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scene(), nullptr) << "templates stay detached";
    ExpectAllKinds(*root);
    const auto* probe = root->GetComponent<KindsProbe>();
    // Pointers can be compared because loading the path again returns the one shared template that
    // the field already refers to.
    EXPECT_EQ(probe->prefab.Get(), ResourceLoader::Load("Test/Plain"));
    EXPECT_EQ(probe->asset.Get(), DataAssets::Find<ProbeAsset>("test/first"));
    EXPECT_EQ(world.log().Count(Log::Level::Warning), 0);
    EXPECT_EQ(world.log().Count(Log::Level::Error), 0);
}

TEST_F(TemplateLoadTest, CloneKeepsValuesAndRemapsInnerReferences) {
    SceneObject* original = ResourceLoader::Load("Test/AllKinds");
    ASSERT_NE(original, nullptr);
    SceneObject* clone = world.engine().Instantiate(*original);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->scene(), &world.scene());
    ExpectAllKinds(*clone);  // inner references now point into the clone
    const auto* probe = clone->GetComponent<KindsProbe>();
    EXPECT_EQ(probe->prefab.Get(), ResourceLoader::Load("Test/Plain")) << "outside: same target";
    EXPECT_EQ(probe->asset.Get(), DataAssets::Find<ProbeAsset>("test/first"));
}

TEST_F(TemplateLoadTest, TemplatesAreParsedOnceAndShared) {
    SceneObject* first = ResourceLoader::Load("Test/Plain");
    EXPECT_EQ(ResourceLoader::Load("Test/Plain"), first);
    EXPECT_EQ(ResourceLoader::Load("Test//Plain"), first) << "the same path spelled differently";
    // Asking for a component type returns that component of the shared template's root, or null
    // when the root has none, as the KindsProbe request below shows.
    EXPECT_EQ(ResourceLoader::Load<ThreadProbe>("Test/Plain"), first->GetComponent<ThreadProbe>());
    EXPECT_EQ(ResourceLoader::Load<KindsProbe>("Test/Plain"), nullptr);
}

TEST_F(TemplateLoadTest, DataAssetsAreSharedAndMayReferToEachOther) {
    auto* first = DataAssets::Find<ProbeAsset>("test/first");
    auto* second = DataAssets::Find<ProbeAsset>("test/second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->assetName, "test/first");
    EXPECT_EQ(first->value, 5);
    ASSERT_EQ(first->others.size(), 1u);
    // The two assets list each other, so loading has to cope with a reference to an asset that is
    // not finished yet.
    EXPECT_EQ(first->others[0].Get(), second);
    EXPECT_EQ(second->others[0].Get(), first);
    EXPECT_EQ(first->prefab.Get(), ResourceLoader::Load("Test/Plain"));
}

TEST_F(TemplateLoadTest, DataAssetOfAnotherTypeIsNotReturned) {
    // Shows that the asset exists, so the null below can only come from its type.
    ASSERT_NE(DataAssets::FindAny("test/first"), nullptr);
    EXPECT_EQ(DataAssets::Find<OtherAsset>("test/first"), nullptr);
    EXPECT_EQ(
        world.log().Count(Log::Level::Warning, "\"test/first\" is a ProbeAsset, not a OtherAsset"),
        1);
}

TEST_F(TemplateLoadTest, AsyncRequestFinishesOnALaterFrameOnTheMainThread) {
    auto request = ResourceLoader::LoadAsync("Test/Plain");
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->isDone()) << "objects are only made when the request is polled";
    EXPECT_EQ(request->result(), nullptr);
    int frames = 0;
    // The sleep gives background work time to go on, and the step lets the engine finish the
    // request. The limit of 600 frames turns a stuck load into a failure instead of a hang.
    while (!request->isDone() && frames < 600) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
        ++frames;
    }
    ASSERT_TRUE(request->isDone());
    // Zero frames would mean that the request finished between two isDone() calls, without any
    // step.
    EXPECT_GE(frames, 1);
    ASSERT_NE(request->result(), nullptr);
    const auto* probe = request->result()->GetComponent<ThreadProbe>();
    ASSERT_NE(probe, nullptr);
    // This test's thread is the one that calls Step(), so equal ids mean that the component was
    // made there and not on a background thread.
    EXPECT_EQ(probe->madeOn, std::this_thread::get_id());
    EXPECT_EQ(ResourceLoader::Load("Test/Plain"), request->result()) << "cached like a sync load";

    auto cached = ResourceLoader::LoadAsync("Test/Plain");
    // A template already in the cache needs no step: the request is done as soon as it is
    // returned.
    EXPECT_TRUE(cached->isDone());
    EXPECT_EQ(cached->result(), request->result());
}

TEST_F(TemplateLoadTest, AsyncRequestForAMissingTemplateFinishesEmpty) {
    auto request = ResourceLoader::LoadAsync("Test/Missing");
    for (int i = 0; i < 600 && !request->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), nullptr);
    // The loader puts "Resources/" before the name and ".tpl.json" after it, so the message shows
    // the file that was looked for.
    EXPECT_EQ(world.log().Count(Log::Level::Error, "Resources/Test/Missing.tpl.json"), 1);
}

TEST_F(TemplateLoadTest, MissingTemplateIsAnErrorAndReportedOnce) {
    EXPECT_EQ(ResourceLoader::Load("Test/Missing"), nullptr);
    // The second attempt fails as well but adds no error, so the count below stays at 1.
    EXPECT_EQ(ResourceLoader::Load("Test/Missing"), nullptr);
    EXPECT_EQ(world.log().Count(Log::Level::Error, "no template: Resources/Test/Missing.tpl.json"),
              1);
}

// Uses a bare TestWorld because the TemplateLoadTest fixture would add the module. Without one,
// loads give null, an asynchronous request is done at once, and a preference gives back the
// caller's fallback, here 4.
TEST(ContentFacadeTest, WithoutAContentModuleLoadsFailCleanly) {
    test::TestWorld world;
    EXPECT_EQ(ResourceLoader::Load("Test/Plain"), nullptr);
    auto request = ResourceLoader::LoadAsync("Test/Plain");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(DataAssets::FindAny("test/first"), nullptr);
    EXPECT_EQ(Preferences::GetInt("k", 4), 4);
    // Four facade calls were made above. At least three of them must report the error; the exact
    // number is left open.
    EXPECT_GE(world.log().Count(Log::Level::Error, "needs a ContentModule"), 3);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// Left takes the values of Test/Saw as they are, while Right changes some of them: its x goes from
// 0 to 3 and its speed from 1 to 4. The fixture is visible here because the unnamed namespace,
// when reopened in the same source file, is still the same namespace.
TEST_F(TemplateLoadTest, ObjectsMayBeCopiesOfTemplatesWithChanges) {
    SceneObject* segment = ResourceLoader::Load("Test/TwoSaws");
    ASSERT_NE(segment, nullptr);
    SceneObject* left = segment->FindChild("Left");
    SceneObject* right = segment->FindChild("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const auto* leftSaw = left->GetComponent<test::KindsProbe>();
    const auto* rightSaw = right->GetComponent<test::KindsProbe>();
    EXPECT_EQ(left->transform().localPosition(), Vector3(0.0f, 1.0f, 0.0f))
        << "the template's value";
    EXPECT_EQ(right->transform().localPosition(), Vector3(3.0f, 1.0f, 0.0f)) << "changed here";
    EXPECT_FLOAT_EQ(leftSaw->speed, 1.0f);
    EXPECT_FLOAT_EQ(rightSaw->speed, 4.0f);
    EXPECT_EQ(leftSaw->target.Get(), left->FindChild("Blade")) << "each copy points into itself";
    EXPECT_EQ(rightSaw->target.Get(), right->FindChild("Blade"));
    EXPECT_EQ(right->FindChild("Blade")->GetComponent<test::KindsProbe>()->label, "sharp");
    EXPECT_EQ(left->FindChild("Blade")->GetComponent<test::KindsProbe>()->label, "blade");
    EXPECT_NE(right->FindChild("Extra"), nullptr);

    const auto* root = segment->GetComponent<test::KindsProbe>();
    EXPECT_EQ(root->target.Get(), right->FindChild("Blade")) << "paths reach inside copies";
    EXPECT_EQ(root->peer.Get(), leftSaw);

    // Loaded after the segment on purpose: had Right's changes been written into the shared
    // template, its speed would now read 4.
    const SceneObject* saw = ResourceLoader::Load("Test/Saw");
    EXPECT_FLOAT_EQ(saw->GetComponent<test::KindsProbe>()->speed, 1.0f)
        << "the template is unchanged";
    EXPECT_EQ(world.log().Count(Log::Level::Warning), 0);
}

}  // namespace
}  // namespace sky
