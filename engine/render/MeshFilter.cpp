/*
 * Resolves primitive names to shared meshes and places the parts of composite meshes.
 * PrimitiveMesh builds each shape at its first request and returns the same object from then on.
 * Both loading and Awake go through OnAfterDeserialize, which may run repeatedly because it fills
 * only an empty mesh.
 */
#include "engine/render/MeshFilter.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

std::shared_ptr<Mesh> MeshFilter::PrimitiveMesh(MeshPrimitive primitive) {
    // Indexed by the enum's value, with slot 0 unused. The static pointers keep the meshes alive
    // between users, and a Set on one shows in every filter sharing it.
    static std::shared_ptr<Mesh> meshes[6];
    const int index = static_cast<int>(primitive);
    // Also turns away numbers cast to the enum that name no primitive, before they index the
    // array.
    if (index <= 0 || index > 5) return nullptr;
    if (!meshes[index]) {
        switch (primitive) {
            case MeshPrimitive::Box:
                meshes[index] = Mesh::Box();
                break;
            case MeshPrimitive::Sphere:
                meshes[index] = Mesh::Sphere();
                break;
            case MeshPrimitive::Capsule:
                meshes[index] = Mesh::Capsule();
                break;
            case MeshPrimitive::Plane:
                meshes[index] = Mesh::Plane();
                break;
            case MeshPrimitive::Quad:
                meshes[index] = Mesh::Quad();
                break;
            case MeshPrimitive::None:
                break;
        }
    }
    return meshes[index];
}

glm::mat4 MeshFilter::PartMatrix(const MeshPart& part) {
    const glm::vec3 r = glm::radians(part.rotation);
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor applies first: scale, then rotation, then position. With scale 2, no
    // rotation and position (0, 1, 0), the point (0.5, 0, 0) lands at (1, 1, 0).
    return glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(q) *
           glm::scale(glm::mat4(1.0f), part.scale);
}

void MeshFilter::OnAfterDeserialize() {
    // A mesh assigned earlier wins over the named primitive.
    if (!mesh && primitive != MeshPrimitive::None) mesh = PrimitiveMesh(primitive);
}

void MeshFilter::RegisterType(TypeRegistry& registry) {
    registry.Enum<MeshPrimitive>(
        "Engine.MeshPrimitive",
        {{"None", 0}, {"Box", 1}, {"Sphere", 2}, {"Capsule", 3}, {"Plane", 4}, {"Quad", 5}});
    registry.Class<MeshPart>("Engine.MeshPart")
        .Field("primitive", &MeshPart::primitive)
        .Field("position", &MeshPart::position)
        .Field("rotation", &MeshPart::rotation)
        .Field("scale", &MeshPart::scale)
        .Field("slot", &MeshPart::slot);
    auto type = registry.Class<MeshFilter>("Engine.MeshFilter")
                    .Component()
                    .Field("primitive", &MeshFilter::primitive)
                    .Field("parts", &MeshFilter::parts);
    type.AddableComponent();
}

}  // namespace Engine
