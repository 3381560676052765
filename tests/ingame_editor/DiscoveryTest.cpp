/*
 * Checks which rows the in-game editor builds from marked classes, their live objects and loaded
 * settings assets. Each test fills a scene through Start, shows the expanded panel and then reads
 * the tree, which goes from named groups to instances to members. The two helpers flatten a level
 * of that tree into names, so that order, absence and duplicates can be compared directly. Group
 * and Row lookups come after ShowExpanded, because showing the panel is what builds the rows.
 */
#include "ingame_editor/EnumSerialization.h"
#include "ingame_editor/IntSerialization.h"
#include "ingame_editor/UnknownSerialization.h"
#include "tests/ingame_editor/EditorFixture.h"

namespace EditorTests {
namespace {

// Keeps the stored order of the instances and puts the static entry last. A null group gives an
// empty list, so a comparison fails without a crash.
std::vector<std::string> InstanceLabels(CellGroup* group) {
    std::vector<std::string> labels;
    if (!group) return labels;
    for (auto& [key, entry] : group->groupInstances) labels.push_back(entry->cell->gameObject()->name());
    if (group->staticInstance) labels.push_back(group->staticInstance->cell->gameObject()->name());
    return labels;
}

// The entry must not be null, so callers check the group and its labels first.
std::vector<std::string> MemberNames(CellGroupInstance* entry) {
    std::vector<std::string> names;
    for (auto& [record, row] : entry->representations) names.push_back(record->MemberName());
    return names;
}

class Discovery : public EditorFixture {};

TEST_F(Discovery, TwoObjectsGetInstanceRowsAndTheStaticFieldOneStaticRow) {
    Start([](Engine::Scene&) {
        AddTuning("Alpha");
        AddTuning("Beta");
    });
    ShowExpanded();

    CellGroup* group = Group("Tuning");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(InstanceLabels(group), (std::vector<std::string>{"Alpha", "Beta", "STATIC"}));
    EXPECT_EQ(MemberNames(group->staticInstance.get()), std::vector<std::string>{"globalCount"});
    // Entry 0 is Alpha, as the label check above has shown.
    std::vector<std::string> instanceMembers = MemberNames(group->groupInstances[0].second.get());
    EXPECT_EQ(instanceMembers.front(), "lives");
    // The static field belongs to the STATIC row alone and must not be repeated for each object.
    EXPECT_EQ(std::count(instanceMembers.begin(), instanceMembers.end(), "globalCount"), 0);
    // The property lands in its class's group (empty GroupName); the field with a method marker nowhere.
    EXPECT_NE(std::find(instanceMembers.begin(), instanceMembers.end(), "Score"), instanceMembers.end());
    EXPECT_EQ(std::count(instanceMembers.begin(), instanceMembers.end(), "hidden"), 0);
    // Methods with their own group; the one whose Args do not match has no row and a warning.
    CellGroup* actions = Group("Actions");
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(InstanceLabels(actions), (std::vector<std::string>{"Alpha", "Beta"}));
    std::vector<std::string> methods = MemberNames(actions->groupInstances[0].second.get());
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "Bad"), 0);
    EXPECT_NE(std::find(methods.begin(), methods.end(), "Add"), methods.end());
    EXPECT_GE(
        logs.Count(Engine::LogType::Warning, "Method 'Bad' has not enough args in [ExposeMethod(Args)]"), 1);
    // Rows appear in creation order: first use of a group, then its objects.
    // Rows appear in creation order: the registry's order of classes, then first use of a group.
    std::vector<std::string> groups;
    // Utility comes first although this test adds no such object, because the editor brings a
    // utility component of its own.
    for (auto& [name, g] : Canvas().tree->groups) groups.push_back(name);
    EXPECT_EQ(groups, (std::vector<std::string>{"Utility", "Tuning", "Actions"}));
}

TEST_F(Discovery, AClassWithoutLiveObjectsGetsNoRowsAndAnEmptyPanelSaysSo) {
    Start();
    // Narrows the list to a class with no objects before the panel is built. Otherwise the
    // editor's own Utility group would keep it from being empty.
    Canvas()._exposedTypes = std::vector<const Engine::TypeInfo*>{Engine::TypeOf<Tuning>()};
    ShowExpanded();
    ASSERT_EQ(Canvas().tree->groups.size(), 1u);
    EXPECT_EQ(Canvas().tree->groups[0].first, "NOTHING TO DISPLAY");
    InGameEditorCell* row = Canvas().tree->groups[0].second->cell.Get();
    ASSERT_NE(row, nullptr);
    // The message row has nothing below it to unfold, so its arrow is hidden.
    EXPECT_FALSE(row->refs.arrowImage->gameObject()->activeSelf());
}

TEST_F(Discovery, GroupsAreSharedAcrossClassesAndSubclassesCountAsMarked) {
    Start([](Engine::Scene&) {
        Engine::GameObject::Create("Peer")->AddComponent<UtilityPeer>();
        Engine::GameObject::Create("Child")->AddComponent<DerivedTuning>();
    });
    ShowExpanded();
    // The editor's own utility component and the peer share the group "Utility".
    EXPECT_EQ(InstanceLabels(Group("Utility")), (std::vector<std::string>{"Utility", "Peer", "STATIC"}));
    // The subclass is listed under its own name with the inherited members; its keys name it.
    InGameEditorCell* lives = Row("DerivedTuning", "Child", "lives");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->representation->type, Engine::TypeOf<DerivedTuning>());
    // The key joins the full type name and member with the object and its component type. Naming
    // the subclass keeps its favourites apart from those of Tuning.
    EXPECT_EQ(lives->GetFavoriteCacheKey(), "favorite-EditorTests.DerivedTuning.lives_Child.DerivedTuning");
}

TEST_F(Discovery, InactiveObjectsAreListedAndPlainClassesAreReported) {
    Start([](Engine::Scene&) { AddTuning("Sleeping")->gameObject()->SetActive(false); });
    ShowExpanded();
    EXPECT_NE(Row("Tuning", "Sleeping", "lives"), nullptr);
    const char* line = "Could not find instances of 'PlainMarked': This type is not supported yet!";
    // The count is taken after the first build and compared by difference, because that build may
    // report the line more than once.
    int reported = logs.Count(Engine::LogType::Log, line);
    EXPECT_GE(reported, 1);
    Editor().Show();  // every build reports it again
    EXPECT_EQ(logs.Count(Engine::LogType::Log, line), reported + 1);
}

TEST_F(Discovery, LoadedSettingsAssetsAreListedWithAStableKey) {
    // The file has to exist before the asset is loaded. The temporary stream closes at the end of
    // its statement, so the text is written out before Start runs.
    std::filesystem::create_directories(overlay.Path() / "Tuning");
    std::ofstream(overlay.Path() / "Tuning" / "Main.json") << R"({"limit": 9})";
    Start();
    // Only loaded assets are listed, so this load comes before the panel is shown, and the local
    // pointer keeps the asset alive during the checks.
    auto asset = Engine::Resources::Load<TuningAsset>("Tuning/Main");
    ASSERT_NE(asset, nullptr);
    ShowExpanded();
    InGameEditorCell* row = Row("TuningAsset", "Main", "limit");
    ASSERT_NE(row, nullptr);
    // The 9 comes from the file written above. The cast throws if the row holds anything other
    // than an int.
    EXPECT_EQ(std::any_cast<int>(row->Value()), 9);
    std::string key = row->GetFavoriteCacheKey();
    EXPECT_EQ(key.rfind("favorite-EditorTests.TuningAsset.limit_TuningAsset.Main.", 0), 0u) << key;
    // The number comes from the asset's path, so it is the same in the next run.
    EXPECT_EQ(key, "favorite-EditorTests.TuningAsset.limit_TuningAsset.Main." +
                       std::to_string(row->instance.StableAssetId()));
    // Computes the 32-bit FNV-1a hash of the path independently: each byte is XORed in before the
    // multiplication, which wraps modulo 2^32. Unsigned chars keep bytes above 127 from being
    // sign-extended.
    std::uint32_t fnv = 2166136261u;
    for (unsigned char c : std::string("Tuning/Main")) fnv = (fnv ^ c) * 16777619u;
    EXPECT_EQ(row->instance.StableAssetId(), fnv);
}

TEST_F(Discovery, DiscoveryRunsOncePerCanvasAndWidgetsFollowTheValueType) {
    Start([](Engine::Scene&) { AddTuning("Alpha"); });
    ShowExpanded();
    // Holds the record's address. Finding the same address after a second show proves that the
    // records were reused and not discovered again.
    const auto* firstRecord = Row("Tuning", "Alpha", "lives")->representation;
    ShowExpanded();
    EXPECT_EQ(Row("Tuning", "Alpha", "lives")->representation, firstRecord);
    EXPECT_NE(Widget<Zarvex::IngameEditor::IntSerialization>(Row("Tuning", "Alpha", "lives")), nullptr);
    EXPECT_NE(Widget<Zarvex::IngameEditor::EnumSerialization>(Row("Tuning", "Alpha", "mode")), nullptr);
    // A list has no widget of its own here, so it falls back to a read-only field that shows the
    // value as text.
    auto* unknown = Widget<Zarvex::IngameEditor::UnknownSerialization>(Row("Tuning", "Alpha", "laps"));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->inputField->text(), "[1,2]");
    EXPECT_FALSE(unknown->inputField->interactable());
}

}  // namespace
}  // namespace EditorTests
