/*
 * Follows a favourite from the mark on a member row to its copy in the favourites view, its entry
 * in the local store and its return in the next run. Toggling a row writes a flag under a key made
 * from the member and its object, and adds or removes a copy that edits the same member. Tuning's
 * Reset is registered as a forced favourite, so the view has a copy for each object before a test
 * marks anything, and the expected counts include it.
 */
#include "ingame_editor/BaseNumericsSerialization.h"
#include "tests/ingame_editor/EditorFixture.h"

namespace EditorTests {
namespace {

using namespace Zarvex::IngameEditor;

class Favorites : public EditorFixture {
protected:
    // Used for both Start and Restart, because the same names and parents have to come back for
    // the stored keys to match. Alpha has a parent, so its key shows a path of two names.
    static void TwoObjects(Engine::Scene&) {
        Engine::GameObject* holder = Engine::GameObject::Create("Holder");
        AddTuning("Alpha", holder->transform());
        AddTuning("Beta");
    }
    Zarvex::DataCacheNS::DataCacheLocal* Store() {
        return Zarvex::Services::ServicesManager::Instance()
            ->GetService<Zarvex::DataCacheNS::DataCacheLocal>();
    }
    // Counts copies, not lines: Add is one copy here, while GetFavoriteCount takes it as three,
    // the method and its two parameters.
    int Copies() {
        int count = 0;
        for (auto& [record, copies] : Canvas().favoriteCells) count += static_cast<int>(copies.size());
        return count + static_cast<int>(Canvas().favoriteStaticCells.size());
    }
    float ViewHeight() { return Canvas().scrollViewRectTransform->rect().height; }
};

TEST_F(Favorites, AMarkIsStoredUnderItsKeyAndTheNextRunShowsTheCopy) {
    Start(TwoObjects);
    ShowExpanded();
    InGameEditorCell* lives = Row("Tuning", "Alpha", "lives");
    ASSERT_NE(lives, nullptr);
    std::string key = lives->GetFavoriteCacheKey();
    // Type and member come first, then the object's path and its component: "Holder/Alpha" and
    // "Tuning". A static member has no object and ends in "_static" instead.
    EXPECT_EQ(key, "favorite-EditorTests.Tuning.lives_Holder/Alpha.Tuning");
    EXPECT_NE(Row("Tuning", "Beta", "lives")->GetFavoriteCacheKey(), key);
    EXPECT_EQ(Row("Tuning", "STATIC", "globalCount")->GetFavoriteCacheKey(),
              "favorite-EditorTests.Tuning.globalCount_static");

    int before = Copies();  // the forced favourites
    lives->ToggleFavorite();
    EXPECT_TRUE(Store()->GetBool(key));
    EXPECT_EQ(Copies(), before + 1);
    // The mark just set made the newest record, so it is at the back, and its only copy is at the
    // front.
    InGameEditorCell* copy = Canvas().favoriteCells.back().second.front().second.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->refs.text->text(), "[Alpha] lives");
    EXPECT_TRUE(copy->isInFavoriteView);
    EXPECT_TRUE(Canvas().favoriteView->activeSelf());

    // The copy writes the same member.
    dynamic_cast<BaseNumericsSerialization*>(copy->typeSerialization.Get())->OnInputChanged("8");
    // Alpha was created first, so it is the first one found; 8 lies within the registered range of
    // 0 to 10.
    EXPECT_EQ(Engine::FindObjectsOfType<Tuning>(true)[0]->lives, 8);

    Restart(TwoObjects);
    Editor().Show();
    bool found = false;
    // Searches by label, because the order in which the copies return isn't part of what is
    // tested.
    for (auto& [record, copies] : Canvas().favoriteCells)
        for (auto& [object, row] : copies)
            if (row && row->refs.text->text() == "[Alpha] lives") found = true;
    EXPECT_TRUE(found);
}

TEST_F(Favorites, UnmarkingRemovesTheCopyButAForcedFavoriteStays) {
    Start([](Engine::Scene&) { AddTuning("Alpha"); });
    ShowExpanded();
    InGameEditorCell* reset = Row("Actions", "Alpha", "Reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->IsFavorite());
    EXPECT_EQ(Copies(), 1);
    reset->ToggleFavorite();  // unmark: stored false, the copy stays
    // The fallback is true, so a false can only come from the store.
    EXPECT_FALSE(Store()->GetBool(reset->GetFavoriteCacheKey(), true));
    EXPECT_EQ(Copies(), 1);
    EXPECT_TRUE(reset->IsFavorite());

    InGameEditorCell* lives = Row("Tuning", "Alpha", "lives");
    lives->SetFavorite();
    EXPECT_EQ(Copies(), 2);
    lives->UnsetFavorite();
    EXPECT_EQ(Copies(), 1);
    EXPECT_FALSE(Store()->GetBool(lives->GetFavoriteCacheKey(), true));
}

TEST_F(Favorites, TheViewGrowsToFiveRowsAndAMethodCountsItsParameters) {
    Start([](Engine::Scene&) { AddTuning("Alpha"); });
    ShowExpanded();
    InGameEditorUI& ui = Canvas();
    float row = ui.cellHeight;
    EXPECT_FLOAT_EQ(row, 80.0f);
    EXPECT_EQ(ui.GetFavoriteCount(), 1);  // Reset, forced
    Row("Actions", "Alpha", "Add")->SetFavorite();
    EXPECT_EQ(ui.GetFavoriteCount(), 4);  // Add and its two parameters
    // Four lines of 80 make 320. With six favourites the height stops at five lines, 400, and the
    // rest has to be scrolled to.
    EXPECT_FLOAT_EQ(ViewHeight(), 4 * row);
    Row("Tuning", "Alpha", "lives")->SetFavorite();
    Row("Tuning", "Alpha", "level")->SetFavorite();
    EXPECT_EQ(ui.GetFavoriteCount(), 6);
    EXPECT_FLOAT_EQ(ViewHeight(), 5 * row);

    ui.ToggleFavoriteShrink();
    EXPECT_FLOAT_EQ(ViewHeight(), 0.0f);
    // The new favourite is added all the same, but the view opens again only through the second
    // toggle.
    Row("Tuning", "Alpha", "speed")->SetFavorite();  // collapsed: stays at 0
    EXPECT_FLOAT_EQ(ViewHeight(), 0.0f);
    ui.ToggleFavoriteShrink();
    EXPECT_FLOAT_EQ(ViewHeight(), 5 * row);
}

TEST_F(Favorites, RemovingOneObjectsMethodCopyKeepsTheOthers) {
    Start(TwoObjects);
    ShowExpanded();
    InGameEditorUI& ui = Canvas();
    Row("Actions", "Alpha", "Add")->SetFavorite();
    Row("Actions", "Beta", "Add")->SetFavorite();
    // Both objects share this one record, so a copy is identified by record and instance together.
    const ParentExposedRepresentation* add = Row("Actions", "Alpha", "Add")->representation;
    ui.RemoveFavoriteCell(add, Row("Actions", "Alpha", "Add")->instance);
    ASSERT_EQ(ui.GetOrCreateFavoriteDictionary(add).size(), 1u);
    ui.RemoveFavoriteCell(add, Row("Actions", "Beta", "Add")->instance);
    // With the last copy gone the record has to go too. The loop looks through the map itself
    // because GetOrCreateFavoriteDictionary would add the entry again.
    for (auto& [record, copies] : ui.favoriteCells) EXPECT_NE(record, add);
}

TEST_F(Favorites, WithoutAStoreOnlyForcedMembersAreFavorites) {
    Start([](Engine::Scene&) { AddTuning("Alpha"); }, false);
    ShowExpanded();
    InGameEditorCell* lives = Row("Tuning", "Alpha", "lives");
    EXPECT_FALSE(lives->IsFavorite());
    lives->SetFavorite();  // a copy for the run, nothing stored
    // The forced copy of Reset and the new one of `lives`. IsFavorite still says no for `lives`,
    // as it goes by the store or the forced mark and not by the copies on display.
    EXPECT_EQ(Copies(), 2);
    EXPECT_FALSE(lives->IsFavorite());
    EXPECT_TRUE(Row("Actions", "Alpha", "Reset")->IsFavorite());
}

}  // namespace
}  // namespace EditorTests
