/*
 * Exercises the controller that copies templates into the scene and renders them into textures for
 * raw images, judging it by what scene, texture pool and raw images hold afterwards. A record ties
 * an id to a scene object, a texture and the displays that show it. Starting a rendering finds or
 * makes the record and adds a display; stopping removes the display at once but leaves the
 * clean-up to the next frame, so tests step frames in between. Several records can share an object
 * or a texture, and holder counts and pool size tell when the last one let go. The final test
 * reads scene documents without running the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include "engine/reflection/OrderedJson.h"
#include "engine/reflection/RecordSerializer.h"
#include "meta/preview3d/CameraSettings.h"
#include "meta/preview3d/RenderObjectData.h"
#include "meta/preview3d/Renderer3DController.h"
#include "tests/meta/PreviewRun.h"

using namespace Zarvex::Preview3D;
using Engine::GameObject;
using Engine::RenderTexture;

namespace {

class Renderer3D : public Tests::PreviewRun {
protected:
    // The controller's object gets this name, and the name of its render camera starts with it:
    // "Previews - Renderer Camera".
    Renderer3DController* NewController(const std::string& name = "Previews") {
        return GameObject::Create(name)->AddComponent<Renderer3DController>();
    }
    // This is built together with the fixture, before SetUp registers the component types or
    // starts the scene, so making a template must depend on neither.
    std::shared_ptr<const Engine::Template> cube = Tests::CubeTemplate();
};

TEST_F(Renderer3D, TexturesAreSquarePowersOfTwoClampedToTheLimit) {
    Renderer3DController* controller = NewController();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The side is the larger component, cut to a whole number and rounded up to a power of two
    // between 1 and 8192. So 300 gives 512, while 256.7 is cut to 256 and stays there; rounding it
    // up directly would give 512. A NaN component drops out, so {nan, 100} gives 128 and two NaNs
    // give 1. Positive infinity ends at the upper limit, and negative infinity loses to the other
    // component.
    struct Case {
        glm::vec2 size;
        int side;
    } cases[] = {{{300, 200}, 512}, {{256.7f, 10}, 256}, {{0, 0}, 1},       {{-40, -1}, 1}, {{nan, nan}, 1},
                 {{nan, 100}, 128}, {{inf, 3}, 8192},    {{1e9f, 1}, 8192}, {{-inf, 2}, 2}, {{64, 64}, 64}};
    int index = 0;
    for (const Case& c : cases) {
        // Each case takes a new id. Under a single id the record would be reused, and since its
        // texture does not shrink, the small cases after a big one would see the wrong side.
        auto record =
            controller->GetOrCreateRendererFor("r" + std::to_string(index++), cube, c.size, false, nullptr);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->renderTexture(), nullptr);
        EXPECT_EQ(record->renderTexture()->Width(), c.side) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(record->renderTexture()->Height(), c.side) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(record->renderTexture()->name, record->id);
    }
    EXPECT_EQ(RenderObjectData::GetClosestPowerOf2(-3), 1);
    EXPECT_EQ(RenderObjectData::GetClosestPowerOf2(1), 1);
    EXPECT_EQ(RenderObjectData::GetClosestPowerOf2(513), 1024);
}

TEST_F(Renderer3D, ATextureOnlyGrowsAndItsDisplaysSwitchToTheNewOne) {
    Renderer3DController* controller = NewController();
    Engine::RawImage* raw = AddRawImage(AddCanvas(), {100, 100}, {60, 60});
    auto record = controller->StartRendering("item", cube, {300, 200}, raw, false, nullptr);
    ASSERT_NE(record, nullptr);
    // The test keeps its own pointer so that it can still recognise this texture after the record
    // has moved on to another.
    const auto first = record->renderTexture();
    ASSERT_EQ(first->Width(), 512);
    EXPECT_EQ(raw->texture, first->ColorTexture());

    EXPECT_EQ(controller->GetOrCreateRendererFor("item", cube, {128, 128}, false, nullptr), record);
    EXPECT_EQ(record->renderTexture(), first) << "a smaller request keeps the texture";

    // 600 needs a side of 1024, more than the present 512, so the texture is replaced. No raw
    // image is passed in this call; the one attached earlier has to be switched over by the
    // record.
    controller->GetOrCreateRendererFor("item", cube, {600, 100}, false, nullptr);
    ASSERT_EQ(record->renderTexture()->Width(), 1024);
    EXPECT_EQ(raw->texture, record->renderTexture()->ColorTexture()) << "the display shows the new texture";
    EXPECT_EQ(RenderObjectData::HolderCount(first.get()), 0);
    // A request is served from the pool when a texture of that size lies there, so getting this
    // very object back proves that it was returned.
    EXPECT_EQ(RenderTexture::GetTemporary(512, 512), first) << "the old texture went back to the pool";
}

// Each controller has a row of its own; objects go 50 apart beyond the furthest, always at least
// 200 behind a main camera that stands no closer than z -10.
TEST_F(Renderer3D, ObjectsArePlacedOnTheControllersRowFarBehindTheMainCamera) {
    // Both camera positions lead to the same depth: -5 is taken as -10, and -10 - 200 = -210.
    for (float cameraZ : {-5.0f, -10.0f}) {
        Engine::Camera* main = AddMainCamera(cameraZ);
        Renderer3DController* controller = NewController();
        // The index decides the row, and controllers are numbered apart, so it is set by hand to
        // give the same expected position in both rounds.
        controller->rendererIndex = 1;
        auto first = controller->CreateRendererFor("first", cube, nullptr, {64, 64});
        auto second = controller->CreateRendererFor("second", cube, nullptr, {64, 64});
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const glm::vec3 a = first->object3D->transform()->position();
        const glm::vec3 b = second->object3D->transform()->position();
        EXPECT_EQ(a, glm::vec3(250, 250, -210)) << "camera at z " << cameraZ;
        EXPECT_EQ(b, glm::vec3(300, 250, -210)) << "camera at z " << cameraZ;

        GameObject* copy = first->object3D.Get();
        EXPECT_EQ(copy->name(), "first");
        EXPECT_FALSE(copy->activeSelf()) << "inactive until its first display";
        EXPECT_EQ(copy->transform()->parent(), controller->transform());
        EXPECT_EQ(copy->layer(), PreviewLayer);
        // The mesh sits on the child, and the preview camera draws this layer alone, so a copy
        // with only its root on the layer would render nothing.
        EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), PreviewLayer);
        // Both objects go immediately, so that the next round finds neither this main camera nor
        // this controller's copies.
        Engine::Object::DestroyImmediate(controller->gameObject());
        Engine::Object::DestroyImmediate(main->gameObject());
    }
}

// The root's rotation is reset to Item3DRotation right before each render: that marks what a
// frame rendered, headless as well.
TEST_F(Renderer3D, ThePassIsSpreadOverFramesByNbDispatch) {
    Renderer3DController* controller = NewController();
    controller->nbDispatch = 3;
    auto settings = std::make_shared<CameraSettings>();
    settings->Item3DRotation = {0, 90, 0};
    Engine::RectTransform* canvas = AddCanvas();
    std::vector<std::shared_ptr<RenderObjectData>> records;
    for (int i = 0; i < 5; ++i)
        records.push_back(controller->StartRendering("r" + std::to_string(i), cube, {32, 32},
                                                     AddRawImage(canvas, {10, 10}, {10.0f + 20 * i, 10}),
                                                     false, settings));
    const glm::quat turned = CameraSettings::ToRotation(settings->Item3DRotation);
    // With nbDispatch 3, record i is rendered when i % 3 matches the turn of the frame: 0 and 3,
    // then 1 and 4, then 2 alone, and the fourth frame starts over.
    const std::vector<std::set<int>> expected = {{0, 3}, {1, 4}, {2}, {0, 3}, {1, 4}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        // The roots are turned back to identity before each frame, so a turned root afterwards was
        // rendered in this frame and not in an earlier one.
        for (auto& record : records) record->rootObject()->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        Engine::EngineLoop::RunFrame();
        std::set<int> rendered;
        // A quaternion and its negative describe the same rotation, hence the absolute value. A
        // root that was not rendered is still at identity, and its dot product with a quarter turn
        // is cos 45°, about 0.71, far from the threshold.
        for (int i = 0; i < 5; ++i)
            if (std::abs(glm::dot(records[i]->rootObject()->transform()->rotation(), turned)) > 1.0f - 1e-5f)
                rendered.insert(i);
        EXPECT_EQ(rendered, expected[frame]) << "frame " << frame;
    }
    EXPECT_EQ(controller->renderCamera()->targetTexture, controller->defaultTexture())
        << "the camera is back on its idle target";
    EXPECT_EQ(controller->defaultTexture()->Width(), 1);
}

TEST_F(Renderer3D, TheLastDisplayLetsTheRecordGoOneFrameLaterUnlessItComesBack) {
    Renderer3DController* controller = NewController();
    Engine::RectTransform* canvas = AddCanvas();
    Engine::RawImage* a = AddRawImage(canvas, {50, 50}, {30, 30});
    Engine::RawImage* b = AddRawImage(canvas, {50, 50}, {90, 30});
    auto record = controller->StartRendering("item", cube, {64, 64}, a, false, nullptr);
    // This shorter form names no template or size: it adds a display to the record already
    // registered under the id.
    controller->StartRendering("item", b);
    ASSERT_NE(record, nullptr);
    GameObject* camera = controller->renderCamera()->gameObject();
    EXPECT_EQ(camera->name(), "Previews - Renderer Camera");
    EXPECT_EQ(controller->renderCamera()->cullingMask, 1u << PreviewLayer);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(record->rootObject()->activeSelf());
    EXPECT_EQ(b->texture, record->renderTexture()->ColorTexture());

    // The raw image loses its texture within the call. Whether the record itself goes is decided
    // later, from the displays that are left.
    controller->StopRendering("item", a);
    EXPECT_EQ(a->texture, nullptr);
    // The clean-up needs one frame, so after three the record is still enabled because of b and
    // not because it was checked too early.
    Engine::EngineLoop::RunFrames(3);
    EXPECT_TRUE(record->enabled) << "one display is left";
    EXPECT_EQ(controller->GetActiveRenderers().size(), 1u);

    controller->StopRendering("item", b);
    // No frame runs between the stop and this start, so the clean-up is still pending and must
    // look at the displays again when its turn comes. Acting on the earlier stop would disable a
    // record that is being shown.
    controller->StartRendering("item", b);
    Engine::EngineLoop::RunFrames(3);
    EXPECT_TRUE(record->enabled) << "the display came back within the frame";
    EXPECT_TRUE(record->rootObject()->activeSelf());

    controller->StopRendering("item", b);
    // Still enabled, because no frame has run since the stop.
    EXPECT_TRUE(record->enabled);
    Engine::EngineLoop::RunFrame();
    EXPECT_FALSE(record->enabled);
    EXPECT_FALSE(record->rootObject()->activeSelf());
    // Disabling gives up the texture and the displays but keeps the record and its object, which
    // is what allows the restart below.
    EXPECT_EQ(record->renderTexture(), nullptr);
    EXPECT_TRUE(record->rectTransforms.empty());
    EXPECT_EQ(controller->GetRenderer("item"), record) << "a disabled record stays registered";
    EXPECT_FALSE(camera->activeSelf()) << "nothing enabled: the camera object is inactive";
    EXPECT_TRUE(controller->GetActiveRenderers().empty());

    // Shown again: enabled, and a new texture on the next request of its client.
    auto again = controller->StartRendering("item", cube, {64, 64}, a, false, nullptr);
    // A client that kept its pointer to the record can go on using it after the restart.
    EXPECT_EQ(again, record);
    EXPECT_TRUE(camera->activeSelf());
    ASSERT_NE(record->renderTexture(), nullptr);
    EXPECT_EQ(a->texture, record->renderTexture()->ColorTexture());
}

TEST_F(Renderer3D, WithDestroyNonrenderedObjectsTheLastDisplayDestroysAndUnregisters) {
    Renderer3DController* controller = NewController();
    controller->DestroyNonrenderedObjects = true;
    Engine::RawImage* raw = AddRawImage(AddCanvas(), {50, 50}, {30, 30});
    auto record = controller->StartRendering("item", cube, {64, 64}, raw, false, nullptr);
    // HolderCount looks a texture up by its address. Keeping a pointer here prevents the address
    // from being freed and used again before the count is checked.
    const auto texture = record->renderTexture();
    // A Ref reads as null once its object is destroyed, where a plain pointer would dangle.
    Engine::Ref<GameObject> root = record->rootObject();
    controller->StopRendering("item", raw);
    Engine::EngineLoop::RunFrames(2);
    EXPECT_EQ(controller->GetRenderer("item"), nullptr);
    EXPECT_EQ(root.Get(), nullptr);
    EXPECT_EQ(RenderObjectData::HolderCount(texture.get()), 0);
    EXPECT_FALSE(controller->renderCamera()->gameObject()->activeSelf());
}

// Two looks of one item: one object, one texture, two records.
struct SharedPair {
    std::shared_ptr<RenderObjectData> a, b;
    Engine::RawImage *rawA = nullptr, *rawB = nullptr;
};

// Record b is put together by hand because the creating calls would give it a copy of the template
// of its own. It takes a's object and texture and has to be registered before the last
// StartRendering, since that form finds its record by id.
SharedPair MakeSharedPair(Renderer3DController* controller,
                          const std::shared_ptr<const Engine::Template>& cube, Engine::RawImage* rawA,
                          Engine::RawImage* rawB) {
    SharedPair pair{controller->StartRendering("a", cube, {64, 64}, rawA, false, nullptr), nullptr, rawA,
                    rawB};
    pair.b = std::make_shared<RenderObjectData>("b", controller);
    pair.b->enabled = true;
    pair.b->cameraSettings = pair.a->cameraSettings;
    pair.b->object3D = pair.a->object3D;
    pair.b->object3DTemplate = pair.a->object3DTemplate;
    // Going through the setter makes b a counted holder: the count for this texture becomes 2, and
    // a letting go no longer sends it to the pool.
    pair.b->SetRenderTexture(pair.a->renderTexture());
    controller->AddRenderer(pair.b);
    controller->StartRendering("b", rawB);
    return pair;
}

TEST_F(Renderer3D, RecordsSharingARootKeepItWhileEitherHasADisplay) {
    Renderer3DController* controller = NewController();
    Engine::RectTransform* canvas = AddCanvas();
    SharedPair pair = MakeSharedPair(controller, cube, AddRawImage(canvas, {50, 50}, {30, 30}),
                                     AddRawImage(canvas, {50, 50}, {90, 30}));
    // Record a loses its only display, but its object is also b's. Deactivating it on a's account
    // alone would leave b showing nothing new.
    controller->StopRendering("a", pair.rawA);
    Engine::EngineLoop::RunFrames(2);
    EXPECT_TRUE(pair.a->object3D->activeSelf()) << "b still shows the object";
    EXPECT_TRUE(pair.b->IsReadyToRender(false));

    controller->StopRendering("b", pair.rawB);
    Engine::EngineLoop::RunFrames(2);
    EXPECT_FALSE(pair.a->object3D->activeSelf());
    EXPECT_FALSE(pair.b->enabled);
}

// The pool never lends a texture that a live record still shows.
TEST_F(Renderer3D, ASharedTextureGoesBackOnlyWhenItsLastHolderLetsGo) {
    Renderer3DController* controller = NewController();
    Engine::RectTransform* canvas = AddCanvas();
    SharedPair pair = MakeSharedPair(controller, cube, AddRawImage(canvas, {50, 50}, {30, 30}),
                                     AddRawImage(canvas, {50, 50}, {90, 30}));
    const auto shared = pair.a->renderTexture();
    ASSERT_EQ(pair.b->renderTexture(), shared);
    EXPECT_EQ(RenderObjectData::HolderCount(shared.get()), 2);

    // Disable lets go within the call, unlike StopRendering, so the counts can be checked without
    // running a frame.
    pair.a->Disable();
    EXPECT_EQ(RenderObjectData::HolderCount(shared.get()), 1);
    EXPECT_EQ(RenderTexture::PooledCount(), 0u) << "b still holds it";
    EXPECT_EQ(pair.rawB->texture, shared->ColorTexture());

    // 600 calls for a side of 1024, so b leaves the 64 texture. As its last holder b sends it to
    // the pool, which raises the count from 0 to 1.
    pair.b->CreateRenderTextureIfNeeded({600, 100});
    ASSERT_NE(pair.b->renderTexture(), shared);
    EXPECT_EQ(pair.rawB->texture, pair.b->renderTexture()->ColorTexture());
    EXPECT_EQ(RenderTexture::PooledCount(), 1u);
    // A pooled texture can be lent to someone else at any time, so no display of a registered
    // record may still point to it. Displays are kept as rect transforms, and RawImageOf leads
    // from there to the image.
    for (const auto& record : controller->GetAllRenderers())
        for (const auto& rect : record->rectTransforms)
            EXPECT_NE(RenderObjectData::RawImageOf(rect.Get())->texture, shared->ColorTexture());
    EXPECT_EQ(RenderTexture::GetTemporary(64, 64), shared);
}

TEST_F(Renderer3D, GrowingOneOfTwoRecordsOnATextureLeavesItWithTheOther) {
    Renderer3DController* controller = NewController();
    Engine::RectTransform* canvas = AddCanvas();
    SharedPair pair = MakeSharedPair(controller, cube, AddRawImage(canvas, {50, 50}, {30, 30}),
                                     AddRawImage(canvas, {50, 50}, {90, 30}));
    const auto shared = pair.a->renderTexture();
    // 300 calls for a side of 512, so a gets a new texture. The old one stays out of the pool
    // because b holds it.
    pair.a->CreateRenderTextureIfNeeded({300, 300});
    EXPECT_EQ(pair.rawA->texture, pair.a->renderTexture()->ColorTexture());
    EXPECT_EQ(pair.rawB->texture, shared->ColorTexture());
    EXPECT_EQ(RenderTexture::PooledCount(), 0u);
    // With nothing pooled, a request for the same size has to bring another texture; receiving the
    // shared one would mean that two users draw into it.
    EXPECT_NE(RenderTexture::GetTemporary(64, 64), shared);
}

TEST_F(Renderer3D, ClearAllReturnsEachTextureOnceAndDestroysTheObjects) {
    Renderer3DController* controller = NewController();
    Engine::RectTransform* canvas = AddCanvas();
    SharedPair pair = MakeSharedPair(controller, cube, AddRawImage(canvas, {50, 50}, {30, 30}),
                                     AddRawImage(canvas, {50, 50}, {90, 30}));
    auto own = controller->StartRendering("own", cube, {128, 128}, AddRawImage(canvas, {50, 50}, {150, 30}),
                                          false, nullptr);
    Engine::Ref<GameObject> sharedRoot = pair.a->rootObject(), ownRoot = own->rootObject();
    // The log is emptied here so that the search below sees only what ClearAll writes.
    log.Take();

    controller->ClearAll();
    EXPECT_TRUE(controller->GetAllRenderers().empty());
    // Three records hold two textures between them. Returning the shared one once for each record
    // would be a double release, which the search for "already released" looks for.
    EXPECT_EQ(RenderTexture::PooledCount(), 2u);
    for (const auto& line : log.Take()) EXPECT_EQ(line.find("already released"), std::string::npos) << line;
    EXPECT_FALSE(controller->renderCamera()->gameObject()->activeSelf());
    // The objects are destroyed when a frame runs, so the references are checked after it.
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(sharedRoot.Get(), nullptr);
    EXPECT_EQ(ownRoot.Get(), nullptr);
}

// An object waiting for destruction can still be listed among the children, so it is left out of
// the count.
int CopiesNamed(const Renderer3DController* controller, const std::string& name) {
    int count = 0;
    for (auto* child : controller->transform()->children())
        if (child->gameObject()->name() == name && !child->gameObject()->IsDestroyPending()) ++count;
    return count;
}

TEST_F(Renderer3D, AnIdInUseIsRefusedBeforeAnythingIsMade) {
    Renderer3DController* controller = NewController();
    auto first = controller->CreateRendererFor("dup", cube, nullptr, {64, 64});
    ASSERT_NE(first, nullptr);
    log.Take();
    EXPECT_EQ(controller->CreateRendererFor("dup", cube, nullptr, {64, 64}), nullptr);
    // The flag asks for a new record even when one exists, and with an id in use that is refused
    // just like the direct call above.
    EXPECT_EQ(controller->GetOrCreateRendererFor("dup", cube, {64, 64}, true, nullptr), nullptr);
    EXPECT_EQ(controller->GetRenderer("dup"), first);
    EXPECT_EQ(CopiesNamed(controller, "dup"), 1) << "no copy is left without a record";
    const auto lines = log.Take();
    // One line is expected for each of the two refused calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("'dup' is already registered"), std::string::npos) << lines[0];
}

TEST_F(Renderer3D, AReplacedRecordsObjectGoesUnlessAnotherRecordUsesIt) {
    Renderer3DController* controller = NewController();
    auto first = controller->CreateRendererFor("slot", cube, nullptr, {64, 64});
    auto other = controller->CreateRendererFor("other", cube, nullptr, {64, 64});
    Engine::Ref<GameObject> firstRoot = first->rootObject();

    // Same object under the same id: nothing is destroyed.
    auto sameObject = std::make_shared<RenderObjectData>("slot", controller);
    sameObject->object3D = first->object3D;
    controller->AddRenderer(sameObject);
    Engine::EngineLoop::RunFrame();
    EXPECT_NE(firstRoot.Get(), nullptr);
    EXPECT_EQ(controller->GetRenderer("slot"), sameObject);

    // Another object under that id: the old one goes.
    auto replacement = std::make_shared<RenderObjectData>("slot", controller);
    // The new record borrows the object of "other", so after the swap no registered record uses
    // the first object any more.
    replacement->object3D = other->object3D;
    controller->AddRenderer(replacement);
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(firstRoot.Get(), nullptr);
    // The list still holds "slot" and "other", and the replacement sits at the position of the
    // record it displaced instead of being appended.
    EXPECT_EQ(controller->GetAllRenderers().size(), 2u) << "replaced in place";
    EXPECT_EQ(controller->GetAllRenderers()[0], replacement);
    // This record was pushed out by sameObject. It gives up its texture even though its object
    // lived on under the next record.
    EXPECT_EQ(first->renderTexture(), nullptr);
}

// A client's own record under an id in use: the registered one is disabled and replaced, its
// object goes, and the raw image shows the new record.
TEST_F(Renderer3D, StartingAnotherRecordUnderAUsedIdTakesItsPlace) {
    Renderer3DController* controller = NewController();
    Engine::RectTransform* canvas = AddCanvas();
    Engine::RawImage* first = AddRawImage(canvas, {50, 50}, {30, 30});
    const std::string id = controller->StartRenderingWithID(cube, {64, 64}, first, false, nullptr);
    ASSERT_FALSE(id.empty());
    auto registered = controller->GetRenderer(id);
    Engine::Ref<GameObject> oldRoot = registered->rootObject();

    // This makes a record that belongs to the client. The controller creates it under a spare id,
    // and RemoveRenderer takes it off the list but leaves its object and texture intact, with the
    // pointer here keeping it alive. Only then does it take over the id in use.
    auto mine = controller->CreateRendererFor("mine", cube, nullptr, {64, 64});
    mine->CreateRenderTextureIfNeeded({128, 128});
    controller->RemoveRenderer("mine");
    mine->id = id;
    Engine::RawImage* second = AddRawImage(canvas, {50, 50}, {90, 30});
    controller->StartRendering(mine, second);
    EXPECT_EQ(controller->GetRenderer(id), mine);
    // The displaced record is disabled within the call, while its object is gone only after the
    // frame below.
    EXPECT_FALSE(registered->enabled);
    EXPECT_EQ(registered->renderTexture(), nullptr);
    EXPECT_EQ(second->texture, mine->renderTexture()->ColorTexture());
    EXPECT_TRUE(mine->rootObject()->activeSelf());
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(oldRoot.Get(), nullptr);

    // The same record again only adds the display.
    controller->StartRendering(mine, first);
    // The image that showed the displaced record now counts as the second display of the new one.
    EXPECT_EQ(mine->DisplayCount(), 2);
}

TEST_F(Renderer3D, RandomIdsAreNewAndSettingsObjectsFindTheirRecord) {
    Renderer3DController* controller = NewController();
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        auto record = controller->GetOrCreateRendererFor(cube, {32, 32}, false, nullptr);
        ASSERT_NE(record, nullptr);
        ids.insert(record->id);
        // The generated id is the decimal text of a number from 0 to 999998; stol throws if it
        // does not begin with one.
        const long number = std::stol(record->id);
        EXPECT_GE(number, 0);
        EXPECT_LT(number, 999999);
    }
    EXPECT_EQ(ids.size(), 3u) << "without settings every call makes a record";
    // With settings, the template and the settings object together identify the record, so the
    // same two pointers lead back to it. Passing true skips that lookup and makes another.
    auto settings = std::make_shared<CameraSettings>();
    auto made = controller->GetOrCreateRendererFor(cube, {32, 32}, false, settings);
    EXPECT_EQ(controller->GetOrCreateRendererFor(cube, {32, 32}, false, settings), made);
    EXPECT_EQ(controller->GetRendererFor(cube, settings), made);
    EXPECT_NE(controller->GetOrCreateRendererFor(cube, {32, 32}, true, settings), made) << "forced";
    // Without a template there is nothing to copy: the call for a record answers null, and the one
    // for an id answers an empty string.
    EXPECT_EQ(controller->GetOrCreateRendererFor(nullptr, {32, 32}, false, settings), nullptr);
    EXPECT_EQ(controller->StartRenderingWithID(nullptr, {32, 32}, nullptr, false, nullptr), "");
}

TEST_F(Renderer3D, ControllersAreFoundByNameKeptAcrossLoadsAndNumberedApart) {
    Renderer3DController* made = Renderer3DController::GetOrCreate3DRenderer("ChestRoom", true, true, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "ChestRoom");
    EXPECT_TRUE(made->DestroyNonrenderedObjects);
    EXPECT_TRUE(made->CheckIfRawImageIsVisibleOnScreen);
    EXPECT_EQ(made->gameObject()->scene(), &Engine::SceneManager::DontDestroyOnLoadScene());
    // Asking again for a known name returns the same controller but applies the flags of the later
    // call, so the last caller decides them for everyone who shares the name.
    EXPECT_EQ(Renderer3DController::GetOrCreate3DRenderer("ChestRoom", false, false, false), made);
    EXPECT_FALSE(made->ReuseExistingObjects);
    EXPECT_FALSE(made->DestroyNonrenderedObjects);

    Renderer3DController* other =
        Renderer3DController::GetOrCreate3DRenderer("ShopPreview", true, false, false);
    EXPECT_NE(other, made);
    EXPECT_GT(made->rendererIndex, 0);
    // Different indexes keep the objects of two controllers on separate rows, so neither camera
    // catches the other's objects.
    EXPECT_GT(other->rendererIndex, made->rendererIndex);

    // Children left from an earlier life go when the manager is made.
    GameObject* host = GameObject::Create("Reloaded");
    Engine::Ref<GameObject> leftover = GameObject::Create("left over");
    leftover->transform()->SetParent(host->transform());
    // The child has to be in place before the component is added, because what is cleared are the
    // children found when the controller is made.
    host->AddComponent<Renderer3DController>();
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(leftover.Get(), nullptr);
}

TEST_F(Renderer3D, StoredSettingsTakeTheDefaultsOnceAndFrameTheCamera) {
    // With initialized false the stored values don't count: the default 45 replaces the 10, and
    // the flag is set so that this happens once. The second document already has the flag, so its
    // 10 is kept.
    auto fresh =
        Engine::RecordSerializer::FromJson<CameraSettings>(R"({"fieldOfView": 10, "initialized": false})");
    ASSERT_TRUE(fresh.has_value());
    EXPECT_TRUE(fresh->initialized);
    EXPECT_EQ(fresh->fieldOfView, 45.0f);
    auto authored = Engine::RecordSerializer::FromJson<CameraSettings>(
        R"({"fieldOfView": 10, "initialized": true, "projectionType": 1, "offset": {"x": 0, "y": 1, "z": -3}})");
    ASSERT_TRUE(authored.has_value());
    EXPECT_EQ(authored->fieldOfView, 10.0f);
    EXPECT_EQ(CameraSettings().initialized, false);

    auto* camera = GameObject::Create("cam")->AddComponent<Engine::Camera>();
    // The offset is added to where the camera stands, so it has to be placed first: (250, 250,
    // -210) plus (0, 1, -3) gives (250, 251, -213).
    camera->transform()->SetPosition({250, 250, -210});
    authored->SetupCamera(*camera);
    EXPECT_EQ(camera->transform()->position(), glm::vec3(250, 251, -213));
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->fieldOfView, 10.0f);
    EXPECT_EQ(camera->nearClipPlane, 0.01f);
    EXPECT_EQ(camera->farClipPlane, 100.0f);
    // Clearing to a colour with alpha 0 leaves the texture transparent around the object.
    EXPECT_EQ(camera->backgroundColor, glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(camera->clearFlags, Engine::CameraClearFlags::SolidColor);
}

// Only the preview cameras draw the layer "Renderer3D".
TEST(PreviewLayer, TheScenesMainCamerasLeaveThePreviewLayerOut) {
    for (const char* scene : {"Game", "Start"}) {
        std::ifstream file(std::string(TRAVOR_CONTENT_DIR) + "/Scenes/" + scene + ".json");
        const auto document = Engine::OrderedJson::parse(file);
        int cameras = 0;
        // A std::function is needed because the lambda calls itself by name to walk nested objects
        // and arrays.
        std::function<void(const Engine::OrderedJson&)> visit = [&](const Engine::OrderedJson& node) {
            if (node.is_object()) {
                if (node.value("type", "") == "Engine.Camera") {
                    ++cameras;
                    // A failed ASSERT in the lambda leaves just this call, and the walk goes on
                    // with the neighbouring nodes.
                    ASSERT_TRUE(node.contains("fields") && node["fields"].contains("cullingMask")) << scene;
                    const auto mask = node["fields"]["cullingMask"].get<std::uint64_t>();
                    // The two checks together allow exactly one mask, 0xfffffeff: bit 8, worth
                    // 0x100, is clear, and adding it gives 0xffffffff. The 8 is the fixture's
                    // PreviewLayer, written out because this test doesn't use the fixture.
                    EXPECT_EQ(mask & (1u << 8), 0u) << scene;
                    EXPECT_EQ(mask | (1u << 8), 0xffffffffu) << scene << ": every other layer is drawn";
                }
                for (const auto& [key, value] : node.items()) visit(value);
            } else if (node.is_array()) {
                for (const auto& value : node) visit(value);
            }
        };
        visit(document);
        // Without this count the test would pass for a scene in which no camera was found at all.
        EXPECT_EQ(cameras, 1) << scene;
    }
}

}  // namespace
