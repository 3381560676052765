#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Triangles with positions, normals, texture coordinates and optional vertex colours.
// Space is left-handed, y up, +z forward; front faces wind clockwise seen from outside.
// The arrays stay in memory and go to the GPU at the first draw after a change.
class Mesh {
public:
    // A 1x1x1 box, a sphere of diameter 1, a capsule 2 high and 1 wide along y,
    // a 10x10 plane in xz facing +y, a 1x1 quad in xy facing -z; all centred on the origin.
    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Sphere(int slices = 24, int stacks = 16);
    static std::shared_ptr<Mesh> Capsule(int slices = 24, int stacks = 16);
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Quad();
    // Null, with a log line, when the arrays do not fit together (sizes, indices out of range).
    // Missing normals are computed from the faces.
    static std::shared_ptr<Mesh> FromArrays(std::vector<glm::vec3> positions, std::vector<uint32_t> indices,
                                            std::vector<glm::vec3> normals = {},
                                            std::vector<glm::vec2> uvs = {},
                                            std::vector<glm::vec4> colors = {});

    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string Name;
    const std::vector<glm::vec3>& Positions() const { return _positions; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<glm::vec2>& Uvs() const { return _uvs; }
    const std::vector<glm::vec4>& Colors() const { return _colors; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    glm::vec3 BoundsMin() const { return _boundsMin; }
    glm::vec3 BoundsMax() const { return _boundsMax; }

    // For meshes rebuilt every frame (lines, particles); the arrays must be consistent.
    void Set(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
             std::vector<glm::vec4> colors, std::vector<uint32_t> indices);

    // Binds the vertex array (uploading first if needed); returns the index count. Needs a current context.
    int Bind();

private:
    void RecomputeBounds();

    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<glm::vec4> _colors;
    std::vector<uint32_t> _indices;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
    bool _dirty = true;
    unsigned _vao = 0;
    unsigned _buffers[2] = {0, 0};
    size_t _capacityVertices = 0;
    size_t _capacityIndices = 0;
    int _generation = 0;
};

}  // namespace Engine
