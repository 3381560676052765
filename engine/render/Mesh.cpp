/*
 * Builds triangle meshes on the CPU and uploads them to OpenGL when they are bound. The built-in
 * shapes collect vertices in a Builder, whose Finish fixes the winding and passes the arrays to
 * FromArrays; that checks them, fills in what is missing and calls Set. Set stores the arrays,
 * recomputes the bounds and marks the mesh dirty without touching GL. Bind creates the GL objects
 * for the current context generation when needed and uploads only while the mesh is dirty.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Debug.h"
#include "engine/render/GlContext.h"

namespace Engine {
namespace {
// 3 + 3 + 2 + 4 floats. The attribute sizes and the order in which Bind packs the data must agree
// with this.
constexpr int kFloatsPerVertex = 12;  // position, normal, uv, colour

// Gathers the vertices and triangles of one shape. Shapes may add triangles in either winding,
// since Finish turns them by their normals.
struct Builder {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // A face from four corners in order around it.
    void Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        uint32_t i0 = Add(a, n, {0, 0}), i1 = Add(b, n, {1, 0}), i2 = Add(c, n, {1, 1}),
                 i3 = Add(d, n, {0, 1});
        // Two triangles share the diagonal from a to c, so the corners must go around the face,
        // not across it.
        indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
    }
    // Moves the arrays out, so a builder serves for one mesh. The shape must hold at least one
    // triangle with valid indices, because the result is used without a null check.
    std::shared_ptr<Mesh> Finish(const char* name) {
        // Wind every triangle clockwise seen from the side its normals point to.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const glm::vec3 &a = positions[indices[t]], &b = positions[indices[t + 1]],
                            &c = positions[indices[t + 2]];
            const glm::vec3 n = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
            // A negative dot means the winding disagrees with the normals, and swapping two
            // corners reverses it. The quad's first triangle has cross (0, 0, 1) against a normal
            // sum of (0, 0, -3), so it is swapped.
            if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(indices[t + 1], indices[t + 2]);
        }
        auto mesh =
            Mesh::FromArrays(std::move(positions), std::move(indices), std::move(normals), std::move(uvs));
        mesh->Name = name;
        return mesh;
    }
};

// A sphere's rings; with a half-height the two halves part along y into a capsule.
std::shared_ptr<Mesh> RoundMesh(int slices, int stacks, float radius, float halfCylinder, const char* name) {
    slices = std::max(slices, 3);
    // Clearing the lowest bit rounds down: 7 stacks become 6. The minimum of 2 is applied first,
    // so the result never reaches 0.
    stacks = std::max(stacks, 2) & ~1;  // even, so the equator is a ring
    Builder b;
    // A capsule has its equator ring twice, once for each end of the cylinder: 16 stacks give 17
    // rings for a sphere and 18 for a capsule.
    const int rings = stacks + 1 + (halfCylinder > 0 ? 1 : 0);
    std::vector<float> ringPhi, ringOffset;
    for (int i = 0; i <= stacks; ++i) {
        const float phi = glm::pi<float>() * i / stacks;  // 0 at the top
        const bool upper = i < stacks / 2 || (i == stacks / 2 && halfCylinder > 0);
        ringPhi.push_back(phi);
        ringOffset.push_back(upper ? halfCylinder : -halfCylinder);
        // The second equator ring has the same angle but the lower offset; the quads between the
        // two rings form the straight side.
        if (i == stacks / 2 && halfCylinder > 0) {
            ringPhi.push_back(phi);
            ringOffset.push_back(-halfCylinder);
        }
    }
    const float totalHeight = 2 * (radius + halfCylinder);
    for (int r = 0; r < rings; ++r) {
        // The last vertex repeats the first one's position with u = 1 instead of 0, so the texture
        // does not run backwards across the seam. 24 slices make 25 vertices per ring.
        for (int s = 0; s <= slices; ++s) {
            const float theta = 2 * glm::pi<float>() * s / slices;
            const glm::vec3 n(std::sin(ringPhi[r]) * std::cos(theta), std::cos(ringPhi[r]),
                              std::sin(ringPhi[r]) * std::sin(theta));
            const glm::vec3 p = n * radius + glm::vec3(0, ringOffset[r], 0);
            // v follows height, not angle: on the capsule of total height 2, y = -1 gives 0, y = 0
            // gives 0.5 and y = 1 gives 1.
            b.Add(p, n, {static_cast<float>(s) / slices, (p.y + totalHeight / 2) / totalHeight});
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < slices; ++s) {
            // Rings are slices + 1 vertices apart, so c lies directly below a in the next ring.
            const uint32_t a = r * (slices + 1) + s, c = a + slices + 1;
            b.indices.insert(b.indices.end(), {a, a + 1, c + 1, a, c + 1, c});
        }
    }
    return b.Finish(name);
}
}  // namespace

// Each face adds its own four corners, 24 in all, so that normals stay flat across the edges.
std::shared_ptr<Mesh> Mesh::Box() {
    Builder b;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0), u(0), v(0);
            n[axis] = sign;
            // The modulo picks the other two axes: for axis 1 (y), u runs along z and v along x.
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const glm::vec3 c = n * h;
            b.Face(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Mesh::Sphere(int slices, int stacks) {
    return RoundMesh(slices, stacks, 0.5f, 0.0f, "Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(int slices, int stacks) {
    return RoundMesh(slices, stacks, 0.5f, 0.5f, "Capsule");
}

std::shared_ptr<Mesh> Mesh::Plane() {
    Builder b;
    const int cells = 10;
    // 11 by 11 vertices bound the 10 by 10 cells; subtracting 5 centres them, from -5 to 5.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({x - cells / 2.0f, 0, z - cells / 2.0f}, {0, 1, 0},
                  {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const uint32_t a = z * (cells + 1) + x, c = a + cells + 1;
            b.indices.insert(b.indices.end(), {a, a + 1, c + 1, a, c + 1, c});
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Quad() {
    Builder b;
    b.Face({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Mesh::FromArrays(std::vector<glm::vec3> positions, std::vector<uint32_t> indices,
                                       std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                                       std::vector<glm::vec4> colors) {
    const size_t n = positions.size();
    auto fail = [](const std::string& why) {
        Debug::LogError("Mesh: " + why);
        return std::shared_ptr<Mesh>();
    };
    if (n == 0 || indices.empty() || indices.size() % 3 != 0)
        return fail("needs vertices and a whole number of triangles");
    if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n) ||
        (!colors.empty() && colors.size() != n))
        return fail("normal, uv and colour arrays must match the " + std::to_string(n) + " positions");
    // Must come before the normals are computed, as that loop reads positions through these
    // indices.
    for (uint32_t i : indices)
        if (i >= n) return fail("index " + std::to_string(i) + " is out of range");
    auto mesh = std::make_shared<Mesh>();
    if (normals.empty()) {
        normals.assign(n, glm::vec3(0));
        for (size_t t = 0; t < indices.size(); t += 3) {
            const glm::vec3 &a = positions[indices[t]], &b = positions[indices[t + 1]],
                            &c = positions[indices[t + 2]];
            // Clockwise front faces: this cross points out of the face.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // The cross product's length is twice the triangle's area, so larger faces weigh more
            // in a shared vertex's normal.
            for (int k = 0; k < 3; ++k) normals[indices[t + k]] += face;
        }
        for (auto& normal : normals) {
            const float len = glm::length(normal);
            // A vertex used by no triangle, or whose faces cancel out, has length 0; it gets up
            // instead of a division by zero.
            normal = len > 0 ? normal / len : glm::vec3(0, 1, 0);
        }
    }
    if (uvs.empty()) uvs.assign(n, glm::vec2(0));
    mesh->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(colors),
              std::move(indices));
    return mesh;
}

Mesh::~Mesh() {
    // GL names mean something only in the context that made them. In a later context the same
    // numbers could belong to other objects, so nothing is deleted there.
    if (_vao && GlContext::IsCurrent(_generation)) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(2, _buffers);
    }
}

void Mesh::Set(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
               std::vector<glm::vec4> colors, std::vector<uint32_t> indices) {
    _positions = std::move(positions);
    _normals = std::move(normals);
    _uvs = std::move(uvs);
    _colors = std::move(colors);
    _indices = std::move(indices);
    // Short arrays are padded and long ones cut, so Bind can read a normal and a uv for each
    // position. Indices are not checked here.
    _normals.resize(_positions.size(), glm::vec3(0, 1, 0));
    _uvs.resize(_positions.size(), glm::vec2(0));
    // Empty colours stay empty; Bind then writes white for each vertex.
    if (!_colors.empty()) _colors.resize(_positions.size(), glm::vec4(1));
    RecomputeBounds();
    _dirty = true;
}

void Mesh::RecomputeBounds() {
    if (_positions.empty()) {
        _boundsMin = _boundsMax = glm::vec3(0);
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the bounds of a mesh that
    // lies away from it.
    _boundsMin = _boundsMax = _positions[0];
    for (const auto& p : _positions) {
        _boundsMin = glm::min(_boundsMin, p);
        _boundsMax = glm::max(_boundsMax, p);
    }
}

int Mesh::Bind() {
    // The old names went with their context, so they are dropped without a delete. Zero capacities
    // make the upload below allocate new storage, and the dirty flag makes it run even if the
    // arrays did not change.
    if (!GlContext::IsCurrent(_generation)) {
        _vao = 0;
        _buffers[0] = _buffers[1] = 0;
        _capacityVertices = _capacityIndices = 0;
        _dirty = true;
    }
    if (!_vao) {
        _generation = GlContext::Generation();
        glGenVertexArrays(1, &_vao);
        glGenBuffers(2, _buffers);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        // The vertex array remembers this binding, so later calls need only bind the vertex array
        // before uploading indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            // The pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment. Offsets
            // come to 0, 12, 24 and 32 bytes in a stride of 48.
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += sizes[i] * sizeof(float);
        }
    } else {
        glBindVertexArray(_vao);
    }
    if (_dirty) {
        std::vector<float> data;
        data.reserve(_positions.size() * kFloatsPerVertex);
        for (size_t i = 0; i < _positions.size(); ++i) {
            const glm::vec4 color = _colors.empty() ? glm::vec4(1) : _colors[i];
            data.insert(data.end(),
                        {_positions[i].x, _positions[i].y, _positions[i].z, _normals[i].x, _normals[i].y,
                         _normals[i].z, _uvs[i].x, _uvs[i].y, color.r, color.g, color.b, color.a});
        }
        // Unlike the index buffer, this binding is not part of the vertex array, so it has to be
        // set again.
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        // Storage grows but never shrinks within a context: after 100 vertices, 60 reuse the
        // buffer and 120 reallocate it.
        if (_positions.size() > _capacityVertices) {
            glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_DYNAMIC_DRAW);
            _capacityVertices = _positions.size();
        } else if (!data.empty()) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, data.size() * sizeof(float), data.data());
        }
        if (_indices.size() > _capacityIndices) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, _indices.size() * sizeof(uint32_t), _indices.data(),
                         GL_DYNAMIC_DRAW);
            _capacityIndices = _indices.size();
        } else if (!_indices.empty()) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, _indices.size() * sizeof(uint32_t), _indices.data());
        }
        _dirty = false;
    }
    // The count comes from the current array, as the buffer may still hold old indices past its
    // end.
    return static_cast<int>(_indices.size());
}

}  // namespace Engine
