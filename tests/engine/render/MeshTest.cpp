/*
 * Checks the built-in meshes and the building of meshes from arrays. Bounds, unit normals and
 * winding are tested for each primitive, and FromArrays is tested for the data it fills in and the
 * input it refuses. The winding rule links the two halves: front faces are clockwise, and missing
 * normals are computed from that same order.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"

using namespace Engine;

namespace {
// Every triangle winds clockwise seen from where its normals point (the front-face rule).
void ExpectOutwardWinding(const Mesh& mesh) {
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& idx = mesh.Indices();
    int wrong = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        // In the left-handed space used here, the cross product of the two edges of a clockwise
        // triangle points to the viewer. For (0,0,0), (0,1,0), (1,0,0) it is (0,1,0) x (1,0,0) =
        // (0,0,-1), the side from which that triangle looks clockwise.
        const glm::vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        // Triangles without area have no direction, so they can't be judged and are left out.
        if (glm::length(face) < 1e-7f) continue;  // the sphere's poles
        // The sum of the three vertex normals stands for the facing of the whole triangle, which
        // also works on curved meshes where the normals differ.
        if (glm::dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]) < 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << mesh.Name;
}
}  // namespace

TEST(Mesh, PrimitivesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        glm::vec3 min, max;
    } cases[] = {
        {Mesh::Box(), glm::vec3(-0.5f), glm::vec3(0.5f)},
        {Mesh::Sphere(), glm::vec3(-0.5f), glm::vec3(0.5f)},
        {Mesh::Capsule(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {Mesh::Plane(), {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {Mesh::Quad(), {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const auto& c : cases) {
        // A null mesh must stop the test here, as the lines below dereference it.
        ASSERT_NE(c.mesh, nullptr);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(c.mesh->BoundsMin()[k], c.min[k], 1e-5f) << c.mesh->Name;
            EXPECT_NEAR(c.mesh->BoundsMax()[k], c.max[k], 1e-5f) << c.mesh->Name;
        }
        // The winding check reads the indices in groups of three and would run past the end with
        // an incomplete last triangle.
        EXPECT_EQ(c.mesh->Indices().size() % 3, 0u);
        ExpectOutwardWinding(*c.mesh);
        for (const auto& normal : c.mesh->Normals())
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f) << c.mesh->Name;
    }
    // The quad faces a camera looking along +z, the plane faces up.
    EXPECT_EQ(Mesh::Quad()->Normals()[0], glm::vec3(0, 0, -1));
    EXPECT_EQ(Mesh::Plane()->Normals()[0], glm::vec3(0, 1, 0));
}

TEST(Mesh, FromArraysComputesMissingNormalsFromClockwiseFaces) {
    // One triangle, clockwise seen from -z.
    auto mesh = Mesh::FromArrays({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2});
    ASSERT_NE(mesh, nullptr);
    for (const auto& n : mesh->Normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    // UVs left out are filled in, one for each vertex, while missing colours stay an empty array.
    EXPECT_EQ(mesh->Uvs().size(), 3u);
    EXPECT_TRUE(mesh->Colors().empty());
}

TEST(Mesh, FromArraysRefusesArraysThatDoNotFit) {
    Debug::SetPrintToStderr(false);
    const std::vector<glm::vec3> three = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // Each case breaks one thing and leaves the rest valid. Empty normals and UVs are allowed, but
    // if given they must match the vertex count; index 3 is one past the last of three vertices.
    struct Case {
        const char* what;
        std::vector<glm::vec3> positions;
        std::vector<uint32_t> indices;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec2> uvs;
    } cases[] = {
        {"no vertices", {}, {0, 1, 2}, {}, {}},
        {"no triangles", three, {}, {}, {}},
        {"part of a triangle", three, {0, 1}, {}, {}},
        {"index out of range", three, {0, 1, 3}, {}, {}},
        {"too few normals", three, {0, 1, 2}, {{0, 0, 1}}, {}},
        {"too many uvs", three, {0, 1, 2}, {}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mesh::FromArrays(c.positions, c.indices, c.normals, c.uvs), nullptr) << c.what;
}
