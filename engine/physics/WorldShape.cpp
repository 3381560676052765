/*
 * Computes in double precision how oriented boxes and capsules in world space meet each other and
 * rays. The two factories turn a matrix and local sizes into a shape with orthonormal axes and
 * axis-aligned bounds, and the other functions read only that shape. Pair tests first compare
 * bounds, then choose a routine by the two kinds: separating axes for two boxes, nearest points
 * for pairs with a capsule. Nothing is kept between calls, so results depend on the arguments
 * alone.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Engine {

namespace {

// Compared with plain lengths in some places and squared lengths in others; as a squared length it
// stands for 1e-6 units.
constexpr double kTiny = 1e-12;

bool Finite(const glm::dvec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Unit axes from the matrix columns, in their own order and handedness; a column of zero
// length (zero scale) borrows a perpendicular so the basis stays whole.
glm::dmat3 Basis(const glm::dvec3 columns[3], double lengths[3]) {
    glm::dvec3 u[3];
    // Lengths come from the raw columns, before they are made perpendicular, so they carry the
    // matrix's scale.
    for (int i = 0; i < 3; ++i) lengths[i] = glm::length(columns[i]);
    for (int i = 0; i < 3; ++i) {
        glm::dvec3 v = columns[i];
        // Removing the parts along earlier axes keeps the basis orthogonal even under a sheared
        // matrix. The first axis keeps its direction and later ones give way.
        for (int j = 0; j < i; ++j) v -= glm::dot(v, u[j]) * u[j];
        double l = glm::length(v);
        // A NaN length fails the first comparison, so it also takes the fallback below.
        if (l > kTiny && std::isfinite(l)) {
            u[i] = v / l;
            continue;
        }
        // Degenerate: the identity axis made perpendicular to the ones before.
        for (int k = 0; k < 3; ++k) {
            // Tries axis i, then the next ones cyclically. If column 1 is zero and u[0] is already
            // (0,1,0), y leaves nothing, so z is taken. At most two axes come before, so one of
            // the three candidates always has a usable remainder.
            glm::dvec3 e(0.0);
            e[(i + k) % 3] = 1.0;
            for (int j = 0; j < i; ++j) e -= glm::dot(e, u[j]) * u[j];
            double le = glm::length(e);
            if (le > 1e-6) {
                u[i] = e / le;
                break;
            }
        }
    }
    return glm::dmat3(u[0], u[1], u[2]);
}

void Columns(const glm::mat4& m, glm::dvec3 out[3]) {
    // glm stores columns first, so m[i] is the image of local axis i; the translation in m[3] is
    // not read.
    for (int i = 0; i < 3; ++i) out[i] = glm::dvec3(m[i][0], m[i][1], m[i][2]);
}

glm::dvec3 ToLocal(const WorldShape& box, const glm::dvec3& p) {
    // The axes are orthonormal, so dot products invert the rotation. No scale is divided out,
    // hence the result compares directly with `halfExtents`.
    glm::dvec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

glm::dvec3 ToWorldDirection(const WorldShape& box, const glm::dvec3& v) {
    // Rotates only; callers that need a point add `box.center` themselves.
    return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z;
}

glm::dvec3 ClampToBox(const glm::dvec3& local, const glm::dvec3& h) {
    // A point inside comes back unchanged, so a zero difference from the input means it is not
    // outside.
    return glm::clamp(local, -h, h);
}

// The parameter of the local segment p0-p1 nearest to the box. The squared distance is a
// convex, piecewise quadratic function of t whose pieces change where a coordinate crosses a
// face plane: minimise each piece exactly and keep the best (the first on ties).
double NearestParameterToBox(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& h) {
    const glm::dvec3 d = p1 - p0;
    if (glm::dot(d, d) < kTiny) return 0.0;
    // Room for both ends plus two face crossings on each of three axes: 2 + 6 = 8.
    double breaks[8];
    int count = 0;
    breaks[count++] = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kTiny) continue;
        for (double plane : {-h[i], h[i]}) {
            double t = (plane - p0[i]) / d[i];
            if (t > 0.0 && t < 1.0) breaks[count++] = t;
        }
    }
    breaks[count++] = 1.0;
    for (int i = 1; i < count; ++i)  // a handful of values: insertion order
        for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
    double bestT = 0.0, bestF = 1e300;
    for (int k = 0; k + 1 < count; ++k) {
        const double lo = breaks[k], hi = breaks[k + 1];
        // No coordinate crosses a face within a piece, so its midpoint tells which faces the whole
        // piece lies beyond.
        const double mid = 0.5 * (lo + hi);
        double a = 0.0, b = 0.0, c = 0.0;
        for (int i = 0; i < 3; ++i) {
            const double x = p0[i] + d[i] * mid;
            double e;
            if (x > h[i])
                e = p0[i] - h[i];
            else if (x < -h[i])
                e = p0[i] + h[i];
            else
                continue;
            // Beyond a face the distance on this axis is d*t + e; its square adds to a*t² + b*t +
            // c. Axes within the slab add nothing.
            a += d[i] * d[i];
            b += 2.0 * d[i] * e;
            c += e * e;
        }
        // The parabola's lowest point is clamped to the piece; with a = 0 the distance is constant
        // and the start serves. For h = (1,1,1) and a segment from (-3,2,0) to (3,2,0), the first
        // piece has a = 36, b = -24, c = 5, giving t = 1/3 and squared distance 1. The middle
        // piece also gives 1, so 1/3 stays.
        double t = a > kTiny ? std::clamp(-b / (2.0 * a), lo, hi) : lo;
        double f = (a * t + b) * t + c;
        if (f < bestF - 1e-15) {
            bestF = f;
            bestT = t;
        }
    }
    return bestT;
}

// Closest points of segments p1-q1 and p2-q2.
void ClosestPointsOfSegments(const glm::dvec3& p1, const glm::dvec3& q1, const glm::dvec3& p2,
                             const glm::dvec3& q2, glm::dvec3& c1, glm::dvec3& c2) {
    glm::dvec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    double s = 0.0, t = 0.0;
    // Segments shrunk to points are handled first, because the general case divides by both
    // squared lengths.
    if (a <= kTiny && e <= kTiny) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        double c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            double b = glm::dot(d1, d2);
            double denom = a * e - b * b;
            // `denom` is zero for parallel segments, where many pairs are equally near; s = 0 then
            // picks the first segment's start.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            // When t leaves the second segment it is pinned to that end, and s must be solved
            // again for the pinned point, or the pair would no longer be the nearest.
            if (t < 0.0) {
                t = 0.0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1.0) {
                t = 1.0;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Ray entry into a sphere from outside; false when it misses or lies behind.
bool RaySphere(const glm::dvec3& o, const glm::dvec3& d, const glm::dvec3& c, double r, double& t) {
    glm::dvec3 oc = o - c;
    // The quadratic omits the squared length of `d`, so `d` must be a unit vector. From (0,0,-5)
    // along +z to a unit sphere at the origin: b = -5, k = 24, h = 1, t = 5 - 1 = 4.
    double b = glm::dot(oc, d);
    double k = glm::dot(oc, oc) - r * r;
    double h = b * b - k;
    if (h < 0.0) return false;
    // The smaller root is the entry; it is negative when the origin is inside the sphere or past
    // it.
    t = -b - std::sqrt(h);
    return t >= 0.0;
}

double BoxRadiusOn(const WorldShape& box, const glm::dvec3& axis) {
    // Half the width of the box's shadow on a unit axis. Half extents of 1, turned 45 degrees
    // about y, give about 1.414 on world x.
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating-axis test of two boxes; the axis of least overlap and its overlap when they meet.
bool BoxBoxOverlap(const WorldShape& s1, const WorldShape& s2, glm::dvec3* bestAxis, double* bestOverlap,
                   bool* onFace) {
    glm::dvec3 axes[15];
    int count = 0;
    // Face axes go in first, three from each box; both the tie rule and `onFace` below depend on
    // this order.
    for (int i = 0; i < 3; ++i) axes[count++] = s1.axes[i];
    for (int i = 0; i < 3; ++i) axes[count++] = s2.axes[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            glm::dvec3 c = glm::cross(s1.axes[i], s2.axes[j]);
            double l = glm::length(c);
            // Nearly parallel edges give a cross product too short to normalise, and the face axes
            // already cover that case.
            if (l > 1e-9) axes[count++] = c / l;
        }
    const glm::dvec3 between = s2.center - s1.center;
    double best = 1e300;
    int bestIndex = -1;
    for (int k = 0; k < count; ++k) {
        // Half widths of 1 each with centres 1.5 apart overlap by 0.5. Exactly touching gives 0
        // and still counts as meeting.
        double overlap =
            BoxRadiusOn(s1, axes[k]) + BoxRadiusOn(s2, axes[k]) - std::abs(glm::dot(between, axes[k]));
        if (overlap < 0.0) return false;
        // Face axes win ties, so flush boxes push along a face.
        if (overlap < best - 1e-12) {
            best = overlap;
            bestIndex = k;
        }
    }
    // The sign of the axis is arbitrary here; ShapeContactOf turns it towards the moving box.
    if (bestAxis) *bestAxis = axes[bestIndex];
    if (bestOverlap) *bestOverlap = best;
    if (onFace) *onFace = bestIndex < 6;
    return true;
}

// Capsule (moving) against box (fixed).
bool CapsuleBoxContact(const WorldShape& capsule, const WorldShape& box, ShapeContact& contact) {
    // In the box's own frame the box is axis-aligned about the origin, so the nearest point is a
    // plain clamp.
    glm::dvec3 p0 = ToLocal(box, capsule.a), p1 = ToLocal(box, capsule.b);
    const glm::dvec3& h = box.halfExtents;
    double t = NearestParameterToBox(p0, p1, h);
    glm::dvec3 p = p0 + (p1 - p0) * t;
    glm::dvec3 q = ClampToBox(p, h);
    glm::dvec3 diff = p - q;
    double d = glm::length(diff);
    if (d > capsule.radius) return false;
    // Below this distance the difference is too short to give a reliable direction, and the
    // overlap is handled as a deep one.
    if (d > 1e-9) {
        // One coordinate outside means the nearest feature is a face, two an edge, three a corner.
        int outside = 0;
        for (int i = 0; i < 3; ++i)
            if (std::abs(p[i]) > h[i]) ++outside;
        contact.normal = ToWorldDirection(box, diff / d);
        // With radius 0.5 and the segment 0.3 above the top face, the depth is 0.2 and the normal
        // points up.
        contact.depth = capsule.radius - d;
        contact.point = box.center + ToWorldDirection(box, q);
        contact.onFace = outside <= 1;
        return true;
    }
    // The segment runs through the box: out along the box axis of least push.
    double best = 1e300;
    glm::dvec3 normal(0.0, 1.0, 0.0);
    for (int i = 0; i < 3; ++i) {
        // The segment's extent on this axis, widened by the radius, gives the push needed each
        // way. With h = 1, a segment spanning 0.2 to 2.2 and radius 0.5, `up` is 1.3 and `down`
        // 3.7, so it leaves on the positive side.
        double lo = std::min(p0[i], p1[i]) - capsule.radius;
        double hi = std::max(p0[i], p1[i]) + capsule.radius;
        double up = h[i] - lo, down = hi + h[i];
        if (up < best) {
            best = up;
            normal = box.axes[i];
        }
        if (down < best) {
            best = down;
            normal = -box.axes[i];
        }
    }
    contact.normal = normal;
    contact.depth = best;
    // Here q practically equals p, a point of the segment in the box, so it need not lie on the
    // face the capsule leaves through.
    contact.point = box.center + ToWorldDirection(box, q);
    contact.onFace = true;
    return true;
}

bool CapsuleCapsuleContact(const WorldShape& moving, const WorldShape& fixed, ShapeContact& contact) {
    glm::dvec3 c1, c2;
    ClosestPointsOfSegments(moving.a, moving.b, fixed.a, fixed.b, c1, c2);
    glm::dvec3 diff = c1 - c2;
    double d = glm::length(diff);
    double reach = moving.radius + fixed.radius;
    if (d > reach) return false;
    if (d > 1e-9) {
        contact.normal = diff / d;
    } else {
        // The centre lines touch, so there is no direction between them. The double cross product
        // gives the part of world up perpendicular to the fixed capsule: for axis (1,1,0) the
        // normal is (-1,1,0) normalised. A vertical or point-like fixed capsule uses up itself.
        glm::dvec3 axis = fixed.b - fixed.a;
        glm::dvec3 up(0.0, 1.0, 0.0);
        glm::dvec3 side = glm::cross(axis, up);
        contact.normal = glm::length(axis) < 1e-9 || glm::length(side) < 1e-9
                             ? up
                             : glm::normalize(glm::cross(side, axis));
    }
    contact.depth = reach - d;
    // Lies on the fixed capsule's surface, not midway through the overlap.
    contact.point = c2 + contact.normal * fixed.radius;
    contact.onFace = true;
    return true;
}

}  // namespace

glm::dvec3 ClosestPointOnSegment(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& p) {
    glm::dvec3 d = b - a;
    double dd = glm::dot(d, d);
    // A segment too short to divide by is treated as its first end.
    if (dd < kTiny) return a;
    double t = std::clamp(glm::dot(p - a, d) / dd, 0.0, 1.0);
    return a + d * t;
}

WorldShape WorldShape::Box(const glm::mat4& m, const glm::vec3& center, const glm::vec3& size) {
    WorldShape s;
    s.kind = Kind::Box;
    glm::dvec3 columns[3];
    Columns(m, columns);
    double lengths[3];
    s.axes = Basis(columns, lengths);
    // `size` is the full edge length, and its sign is dropped: size -2 under scale 3 gives a half
    // extent of 3.
    for (int i = 0; i < 3; ++i) s.halfExtents[i] = 0.5 * std::abs(static_cast<double>(size[i])) * lengths[i];
    // The centre goes through the whole matrix, with w = 1 to include translation, so scale and
    // shear move it too.
    s.center = glm::dvec3(m * glm::vec4(center, 1.0f));
    glm::dvec3 extent(0.0);
    // Each world extent sums what the three box axes contribute to it, which gives the tightest
    // axis-aligned bounds of the turned box.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) extent[j] += std::abs(s.axes[i][j]) * s.halfExtents[i];
    s.boundsMin = s.center - extent;
    s.boundsMax = s.center + extent;
    return s;
}

WorldShape WorldShape::Capsule(const glm::mat4& m, const glm::vec3& center, float radius, float height,
                               int axis) {
    WorldShape s;
    s.kind = Kind::Capsule;
    // An axis number out of range becomes the nearest of 0 to 2, keeping the indexing below valid.
    axis = std::clamp(axis, 0, 2);
    glm::dvec3 columns[3];
    Columns(m, columns);
    double lengths[3];
    glm::dmat3 basis = Basis(columns, lengths);
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    // The cross-section stays round, so the larger of the two side scales wins: radius 0.5 along y
    // under scale (2,1,3) becomes 1.5.
    s.radius = std::abs(static_cast<double>(radius)) * std::max(lengths[o1], lengths[o2]);
    double halfHeight = 0.5 * std::abs(static_cast<double>(height)) * lengths[axis];
    // A NaN size must not hide behind the clamp below.
    if (!std::isfinite(halfHeight) || !std::isfinite(s.radius)) s.radius = std::nan("");
    // `height` includes both caps: height 2 with radius 0.5 leaves 0.5 each way from the centre.
    // When the height is less than twice the radius, the segment shrinks to a point and the shape
    // is a sphere.
    double half = std::max(0.0, halfHeight - s.radius);
    s.center = glm::dvec3(m * glm::vec4(center, 1.0f));
    s.a = s.center - basis[axis] * half;
    s.b = s.center + basis[axis] * half;
    s.axes = basis;
    s.boundsMin = glm::min(s.a, s.b) - glm::dvec3(s.radius);
    s.boundsMax = glm::max(s.a, s.b) + glm::dvec3(s.radius);
    return s;
}

// Comparisons with NaN are false, so a shape with NaN bounds would not be turned away by the early
// bounds checks of the pair tests, and those do not call this.
bool WorldShape::IsFinite() const {
    return Finite(center) && Finite(halfExtents) && Finite(a) && Finite(b) && std::isfinite(radius) &&
           Finite(axes[0]) && Finite(axes[1]) && Finite(axes[2]) && Finite(boundsMin) && Finite(boundsMax);
}

// Works on a copy. A box grows in its half extents and keeps square corners; a capsule grows in
// radius while its segment stays.
WorldShape WorldShape::Inflated(double margin) const {
    WorldShape s = *this;
    if (kind == Kind::Box)
        s.halfExtents += glm::dvec3(margin);
    else
        s.radius += margin;
    s.boundsMin -= glm::dvec3(margin);
    s.boundsMax += glm::dvec3(margin);
    return s;
}

// `direction` must be of unit length for `distance` to be in world units. Both outputs are written
// only when the result is true.
bool WorldShape::Raycast(const glm::dvec3& origin, const glm::dvec3& direction, double maxDistance,
                         double& distance, glm::dvec3& normal) const {
    if (kind == Kind::Box) {
        glm::dvec3 o = ToLocal(*this, origin);
        glm::dvec3 d(glm::dot(direction, axes[0]), glm::dot(direction, axes[1]),
                     glm::dot(direction, axes[2]));
        const glm::dvec3& h = halfExtents;
        // The comparison is strict, so a ray starting exactly on a face and heading inwards still
        // hits, at distance 0.
        if (std::abs(o.x) < h.x && std::abs(o.y) < h.y && std::abs(o.z) < h.z) return false;  // starts inside
        double enter = -1e300, exit = 1e300;
        int enterAxis = -1;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces never crosses them: it misses if it starts
            // outside them, and otherwise they set no limit.
            if (std::abs(d[i]) < kTiny) {
                if (std::abs(o[i]) > h[i]) return false;
                continue;
            }
            // Where the ray crosses the two faces: from -5 along +x with h = 1, t1 = 4 and t2 = 6.
            // The last entry and the first exit over the axes bound the part inside the box.
            double t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) {
                enter = t1;
                enterAxis = i;
            }
            exit = std::min(exit, t2);
        }
        // Entering after the first exit means the ray passes by; a negative entry means the box
        // lies behind the origin.
        if (enterAxis < 0 || enter > exit || enter < 0.0 || enter > maxDistance) return false;
        distance = enter;
        // The face entered is the one turned against the ray's travel on that axis.
        normal = axes[enterAxis] * (d[enterAxis] > 0.0 ? -1.0 : 1.0);
        return true;
    }
    // Capsule: the union of its side and its two end spheres.
    if (glm::length(origin - ClosestPointOnSegment(a, b, origin)) < radius) return false;  // starts inside
    double best = 1e300;
    glm::dvec3 ba = b - a;
    double baba = glm::dot(ba, ba);
    if (baba > kTiny) {
        glm::dvec3 oc = origin - a;
        double bard = glm::dot(ba, direction), baoc = glm::dot(ba, oc);
        // Quadratic for the endless cylinder around the segment, multiplied by `baba` to avoid
        // normalising the axis. With a at the origin, b = (0,2,0), radius 0.5 and a ray from
        // (-3,1,0) along +x: k2 = 4, k1 = -12, k0 = 35, so t = (12 - 2) / 4 = 2.5.
        double k2 = baba - bard * bard;
        double k1 = baba * glm::dot(oc, direction) - baoc * bard;
        double k0 = baba * glm::dot(oc, oc) - baoc * baoc - radius * radius * baba;
        double disc = k1 * k1 - k2 * k0;
        // `k2` vanishes when the ray runs along the axis; only the end spheres can then be met
        // first.
        if (k2 > kTiny && disc >= 0.0) {
            double t = (-k1 - std::sqrt(disc)) / k2;
            double y = baoc + t * bard;
            // `y` is the position along the segment times `baba`, so 0 to `baba` is the part
            // between the ends. Past it the end spheres decide.
            if (t >= 0.0 && y >= 0.0 && y <= baba) best = t;
        }
    }
    double t;
    // The origin is outside the union, so the nearest entry into any of its parts is the entry
    // into the whole.
    if (RaySphere(origin, direction, a, radius, t)) best = std::min(best, t);
    if (baba > kTiny && RaySphere(origin, direction, b, radius, t)) best = std::min(best, t);
    if (best > maxDistance) return false;
    distance = best;
    glm::dvec3 point = origin + direction * best;
    glm::dvec3 out = point - ClosestPointOnSegment(a, b, point);
    double l = glm::length(out);
    // With a radius near zero the hit lies on the centre line, and the normal faces back along the
    // ray instead.
    normal = l > kTiny ? out / l : -direction;
    return true;
}

bool ShapesOverlap(const WorldShape& s1, const WorldShape& s2) {
    for (int i = 0; i < 3; ++i)
        if (s1.boundsMax[i] < s2.boundsMin[i] || s2.boundsMax[i] < s1.boundsMin[i]) return false;
    if (s1.kind == WorldShape::Kind::Box && s2.kind == WorldShape::Kind::Box)
        return BoxBoxOverlap(s1, s2, nullptr, nullptr, nullptr);
    // The contact routines double as yes-or-no tests here. Their contact is dropped, so the order
    // of arguments for a mixed pair does not matter.
    ShapeContact unused;
    if (s1.kind == WorldShape::Kind::Capsule && s2.kind == WorldShape::Kind::Capsule)
        return CapsuleCapsuleContact(s1, s2, unused);
    if (s1.kind == WorldShape::Kind::Capsule) return CapsuleBoxContact(s1, s2, unused);
    return CapsuleBoxContact(s2, s1, unused);
}

// On success the normal points out of `fixed` towards `moving`, and `depth` is how far to push
// `moving` along it. On false, `contact` is not to be read.
bool ShapeContactOf(const WorldShape& moving, const WorldShape& fixed, ShapeContact& contact) {
    for (int i = 0; i < 3; ++i)
        if (moving.boundsMax[i] < fixed.boundsMin[i] || fixed.boundsMax[i] < moving.boundsMin[i])
            return false;
    if (moving.kind == WorldShape::Kind::Capsule && fixed.kind == WorldShape::Kind::Capsule)
        return CapsuleCapsuleContact(moving, fixed, contact);
    if (moving.kind == WorldShape::Kind::Capsule) return CapsuleBoxContact(moving, fixed, contact);
    if (fixed.kind == WorldShape::Kind::Capsule) {
        // The helper treats its capsule as the moving shape, so the roles are swapped and the
        // normal is reversed afterwards. The depth is the same either way, and the point lies on
        // the moving box.
        if (!CapsuleBoxContact(fixed, moving, contact)) return false;
        contact.normal = -contact.normal;
        return true;
    }
    glm::dvec3 axis;
    double overlap;
    bool onFace;
    if (!BoxBoxOverlap(moving, fixed, &axis, &overlap, &onFace)) return false;
    // Turns the axis so the push leads away from the fixed box: with `moving` at x = -1.5, `fixed`
    // at 0 and axis +x, it becomes -x.
    if (glm::dot(moving.center - fixed.center, axis) < 0.0) axis = -axis;
    contact.normal = axis;
    contact.depth = overlap;
    // Goes from the moving box's centre against the normal to the depth of its furthest corner;
    // this is level with that corner but not necessarily on it.
    contact.point = moving.center - axis * BoxRadiusOn(moving, axis);
    contact.onFace = onFace;
    return true;
}

}  // namespace Engine
