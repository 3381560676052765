#pragma once
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A collider's shape in world space, in double precision so exact ray lengths and resting
// contacts do not drift. A box is oriented (an orthonormal basis, any handedness: a mirrored
// parent gives a mirrored basis); a capsule is a segment with a radius (a sphere when the
// segment has no length).
struct WorldShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Box;
    glm::dvec3 center{0.0};
    glm::dmat3 axes{1.0};         // box: columns are the box's unit axes
    glm::dvec3 halfExtents{0.0};  // box
    glm::dvec3 a{0.0}, b{0.0};    // capsule: the segment's ends
    double radius = 0.0;          // capsule
    glm::dvec3 boundsMin{0.0}, boundsMax{0.0};

    // From a local box (center, size) under the world matrix `m`; sizes use the absolute scale.
    static WorldShape Box(const glm::mat4& m, const glm::vec3& center, const glm::vec3& size);
    // From a local capsule (center, radius, height including the caps, axis 0 X / 1 Y / 2 Z).
    static WorldShape Capsule(const glm::mat4& m, const glm::vec3& center, float radius, float height,
                              int axis);

    // Every number finite.
    bool IsFinite() const;
    // The same shape grown by `margin` on every side.
    WorldShape Inflated(double margin) const;

    // The nearest entry of the ray (unit direction) within [0, maxDistance]; a ray that starts
    // inside the shape does not hit it. Fills distance and the outward normal at the hit.
    bool Raycast(const glm::dvec3& origin, const glm::dvec3& direction, double maxDistance, double& distance,
                 glm::dvec3& normal) const;
};

// Two shapes overlap (touching counts).
bool ShapesOverlap(const WorldShape& s1, const WorldShape& s2);

// How to push `moving` out of `fixed`: along `normal` (pointing from fixed to moving) by `depth`.
// `onFace` is false when the contact sits on an edge or corner of a box (where flush boxes meet).
struct ShapeContact {
    glm::dvec3 normal{0.0, 1.0, 0.0};
    double depth = 0.0;
    glm::dvec3 point{0.0};
    bool onFace = true;
};
bool ShapeContactOf(const WorldShape& moving, const WorldShape& fixed, ShapeContact& contact);

// The point of segment a-b nearest to p.
glm::dvec3 ClosestPointOnSegment(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& p);

}  // namespace Engine
