/*
 * Checks materials as sets of named properties, and the way renderers share one. A
 * RendererMaterial points at a shared Material until Instance() is called; from then on Current()
 * gives its own copy, until SetShared drops that copy again. The order of steps in the sharing
 * test matters, because each check builds on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/RendererMaterial.h"

using namespace Engine;

TEST(Material, NamedPropertiesWithDefaultsForMissingOnes) {
    Material material(MaterialShader::Lit, "Runner");
    EXPECT_EQ(material.Color(), glm::vec4(1.0f));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(material.MainTexture(), nullptr);
    // Checked after the reads above, so asking for a missing property must not have stored its
    // default.
    EXPECT_FALSE(material.HasProperty("_Color"));

    const uint8_t pixel[4] = {1, 2, 3, 4};
    auto texture = Texture::FromPixels(1, 1, pixel);
    // The setter without a name writes "_Color", as the named read below shows; in the same way
    // MainTexture() reads "_MainTex".
    material.SetColor({0.5f, 0.25f, 0.0f, 1.0f});
    material.SetColor("_EmissionColor", {1, 0, 0, 1});
    material.SetFloat("_Cutoff", 0.5f);
    material.SetTexture("_MainTex", texture);
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(material.GetColor("_EmissionColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(material.MainTexture(), texture);
    EXPECT_TRUE(material.HasProperty("_Cutoff"));
}

TEST(Material, TransparentMaterialsQueueAfterOpaqueOnes) {
    // Lower queues draw first, so transparent surfaces come after the opaque ones they have to
    // blend over.
    EXPECT_EQ(Material(MaterialShader::Lit).RenderQueue, 2000);
    EXPECT_EQ(Material(MaterialShader::Unlit).RenderQueue, 2000);
    EXPECT_EQ(Material(MaterialShader::Transparent).RenderQueue, 3000);
}

// Two renderers share one material until one asks for its own copy; changing the copy
// leaves the shared material (and the other renderer) alone.
TEST(RendererMaterial, SharedUntilARendererTakesItsOwnCopy) {
    auto shared = std::make_shared<Material>(MaterialShader::Lit, "Skin");
    shared->SetColor({1, 0, 0, 1});
    RendererMaterial a(shared), b(shared);
    EXPECT_EQ(a.Current(), b.Current());

    // Instance() makes the copy on its first call, so it is not a plain getter: code that just
    // wants to look at the material should use Current().
    a.Instance()->SetColor({0, 1, 0, 1});
    EXPECT_EQ(a.Instance()->Name, "Skin (Instance)");
    EXPECT_EQ(a.Instance(), a.Instance()) << "the copy is made once";
    EXPECT_EQ(a.Current()->Color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(b.Current()->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(shared->Color(), glm::vec4(1, 0, 0, 1));

    shared->SetColor({0, 0, 1, 1});
    EXPECT_EQ(b.Current()->Color(), glm::vec4(0, 0, 1, 1)) << "shared changes reach sharing renderers";
    EXPECT_EQ(a.Current()->Color(), glm::vec4(0, 1, 0, 1)) << "but not a renderer's own copy";

    // Setting the shared material drops the copy even though it is the same material as before.
    a.SetShared(shared);
    EXPECT_FALSE(a.HasInstance());
    EXPECT_EQ(a.Current(), shared);

    RendererMaterial empty;
    EXPECT_EQ(empty.Current(), nullptr);
    EXPECT_NE(empty.Instance(), nullptr) << "a copy of nothing is a default material";
}
