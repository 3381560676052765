/*
 * Checks which font a consent label ends up with when its font asset names a resource file. The
 * fixture lays a temporary folder over the resources and collects engine warnings. Tests build
 * labels through MakeLabel, then compare font pointers and warnings. The listener and the overlay
 * root are engine-wide, so TearDown has to undo them for later tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/consent/GdprLabel.h"
#include "tests/engine/TempFolder.h"

using Zarvex::GDPR::GdprFontAsset;
using Zarvex::GDPR::GdprLabel;

namespace {

// Labels on their own objects, with font files overlaid from a temporary folder and the
// warnings collected.
class ConsentLabel : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp here and bars the test body, but TearDown still runs.
        if (!Engine::Font::Default()) GTEST_SKIP() << "the default font is not installed";
        Engine::Debug::SetPrintToStderr(false);
        std::filesystem::create_directories(folder.Path() / "fonts");
        // A copy under another path loads as its own Font object, so a pointer comparison can tell
        // it from the default font.
        std::filesystem::copy_file(Engine::Font::DefaultPath, folder.Path() / "fonts" / "Sans.ttf");
        Engine::Resources::SetOverlayRoot(folder.Path());
        listener = Engine::Debug::AddListener(
            [this](Engine::LogType type, const std::string& message, const std::string&) {
                if (type == Engine::LogType::Warning) warnings.push_back(message);
            });
    }
    void TearDown() override {
        // The listener captures this fixture and writes to its warnings, so it must go before the
        // fixture does.
        Engine::Debug::RemoveListener(listener);
        Engine::Resources::SetOverlayRoot({});
        for (auto* go : objects) Engine::Object::DestroyImmediate(go);
    }
    GdprLabel* MakeLabel(const std::string& fontFile) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("label");
        objects.push_back(go);
        auto* label = go->AddComponent<GdprLabel>();
        label->SetText("Read the <link=\"terms\">terms</link>");
        if (!fontFile.empty()) label->SetFontAsset(std::make_shared<GdprFontAsset>(GdprFontAsset{fontFile}));
        return label;
    }

    TempFolder folder;
    int listener = 0;
    std::vector<std::string> warnings;
    std::vector<Engine::GameObject*> objects;
};

}  // namespace

TEST_F(ConsentLabel, FontFileOfTheLanguageIsLoadedOnceAndShared) {
    GdprLabel* first = MakeLabel("fonts/Sans.ttf");
    GdprLabel* second = MakeLabel("fonts/Sans.ttf");
    ASSERT_NE(first->font(), nullptr);
    // Without this check, two labels that both fell back to the default font would pass the
    // sharing test below.
    EXPECT_NE(first->font(), Engine::Font::Default());
    EXPECT_EQ(first->font(), second->font());
    EXPECT_FALSE(first->runs().empty());
    EXPECT_EQ(first->LinkIds(), (std::vector<std::string>{"terms"}));
    EXPECT_TRUE(warnings.empty());
}

// A font that cannot be had leaves the default font, with one warning however many labels ask.
TEST_F(ConsentLabel, UnusableFontFilesKeepTheDefaultFont) {
    struct Case {
        const char* file;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{{"fonts/Missing.ttf", "missing"},
                                           {"../outside/Sans.ttf", "outside the resources"}}) {
        warnings.clear();
        // Two labels ask for the same bad file, and the count of 1 below shows that the second
        // request stays silent.
        EXPECT_EQ(MakeLabel(c.file)->font(), Engine::Font::Default()) << c.why;
        EXPECT_EQ(MakeLabel(c.file)->font(), Engine::Font::Default()) << c.why;
        ASSERT_EQ(warnings.size(), 1u) << c.why;
        EXPECT_NE(warnings[0].find(c.file), std::string::npos) << warnings[0];
    }
    GdprLabel* label = MakeLabel("fonts/Sans.ttf");
    // Clearing the asset must also undo a font that had already loaded.
    label->SetFontAsset(nullptr);
    EXPECT_EQ(label->font(), Engine::Font::Default()) << "no asset";
}
