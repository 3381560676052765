/*
 * Keeps the registered colliders and bodies, answers raycasts and advances the simulation from a
 * fixed-step hook. Changes to transforms, shapes and bodies merely mark entries dirty;
 * ProcessDirty recomputes them before a raycast and between the phases of Step. Colliders without
 * a body sit in a uniform grid or, when too big for it, in the oversize list; the others are
 * reached through their body. Step moves the bodies, pushes dynamic ones out of static and
 * kinematic solids, then compares the overlaps with the previous step's to send exits and enters.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldShape.h"

namespace Engine {

namespace {

constexpr double kCellSize = 4.0;
// Shifts cell indices to positive values for CellKey; it equals 2^20, half the range of a 21-bit
// field.
constexpr long long kCellBias = 1 << 20;
// 512 cells are a block of 8 by 8 by 8. A floor from -50 to 50 in x and z already spans 26 by 26 =
// 676 cells in one layer, so it counts as oversize.
constexpr std::size_t kMaxCellsPerCollider = 512;  // bigger ones are tested by every query
constexpr double kContactOffset = 0.01;            // solids this close still touch
constexpr int kContactIterations = 4;

bool Finite(const glm::dvec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Rounds down, not towards zero: -0.5 falls in cell -1 and 0.5 in cell 0. The clamp comes before
// the cast, because casting a double beyond the integer's range is undefined; far-off coordinates
// share the outermost cell.
long long CellIndex(double coordinate) {
    double c = std::floor(coordinate / kCellSize);
    return static_cast<long long>(
        std::clamp(c, static_cast<double>(-kCellBias + 1), static_cast<double>(kCellBias - 1)));
}

// Packs three indices into 21 bits each. CellIndex keeps them within 2^20 - 1 of zero, so the
// biased values run from 1 to 2^21 - 1 and no field spills into its neighbour.
std::uint64_t CellKey(long long x, long long y, long long z) {
    return (static_cast<std::uint64_t>(x + kCellBias) << 42) |
           (static_cast<std::uint64_t>(y + kCellBias) << 21) | static_cast<std::uint64_t>(z + kCellBias);
}

// Builds the path from the root down, as in "Root/Arm/Hand", for log messages.
std::string PathOf(const GameObject* object) {
    if (!object) return "?";
    std::string path = object->name();
    for (const GameObject* up = object->ParentObject(); up; up = up->ParentObject())
        path = up->name() + "/" + path;
    return path;
}

// True if the component, its object or an ancestor object is waiting to be destroyed. Such
// colliders and bodies are still registered but no longer take part.
bool DestroyPendingChain(const Component& component) {
    if (component.IsDestroyPending()) return true;
    for (const GameObject* go = component.gameObject(); go; go = go->ParentObject())
        if (go->IsDestroyPending()) return true;
    return false;
}

// A shift changes neither size nor orientation, so the bounds move by the same delta and need no
// recomputing.
void Translate(WorldShape& shape, const glm::dvec3& delta) {
    shape.center += delta;
    shape.a += delta;
    shape.b += delta;
    shape.boundsMin += delta;
    shape.boundsMax += delta;
}

}  // namespace

// The world's whole state. Records point at each other with raw pointers, so an entry or body has
// to be taken out of every list that holds it before it is erased.
struct PhysicsWorld::Impl {
    struct Body;

    // One registered collider; Collider::_entry points back here.
    struct Entry {
        Collider* collider = nullptr;
        Ref<Collider> ref;
        std::uint64_t id = 0;
        WorldShape shape;
        // False while the last computed shape was not finite; `shape` then still holds the older
        // value and must not be used.
        bool shapeOk = false;
        bool loggedBad = false;
        // Set while the entry waits in the `dirty` list, which keeps it from being queued twice.
        bool dirty = false;
        // Asks ProcessDirty to rebuild the ancestor chain and choose the body again, beyond
        // recomputing the shape.
        bool rechain = false;
        // Null for a static collider. This also decides where the entry is found: in the grid or
        // oversize list when null, in the body's list otherwise.
        Body* body = nullptr;
        std::vector<const Transform*> chain;  // its transform and every ancestor
        // The grid keys it was filed under, so Unbin can find them after the shape has changed.
        std::vector<std::uint64_t> cells;
        bool oversize = false;
        // Number of the last grid query that visited this entry; equal to Impl::stamp means
        // already seen.
        std::uint64_t stamp = 0;
    };

    struct Body {
        Rigidbody* body = nullptr;
        std::uint64_t id = 0;
        std::vector<Entry*> colliders;  // creation order
    };

    // Two overlapping colliders, keyed by their ids with the smaller one in `lo`, and `a`
    // belonging to `lo`. The Refs let a pair outlive its colliders: a destroyed one reads as null.
    struct Pair {
        std::uint64_t lo = 0, hi = 0;
        Ref<Collider> a, b;
        bool trigger = false;
        bool operator<(const Pair& other) const { return lo != other.lo ? lo < other.lo : hi < other.hi; }
        bool SameKey(const Pair& other) const { return lo == other.lo && hi == other.hi; }
    };

    // A std::map keeps its elements at fixed addresses, which the Entry pointers in the grid, the
    // lists and Collider::_entry depend on. The same holds for `bodies`.
    std::map<std::uint64_t, Entry> entries;  // by creation order
    std::map<std::uint64_t, Body> bodies;
    // For each transform, the entries at or beneath it, so a moved parent finds the colliders it
    // carries without a search of the hierarchy.
    std::unordered_map<const Transform*, std::vector<Entry*>> below;  // keys are never dereferenced
    std::vector<Entry*> dirty;
    std::unordered_map<std::uint64_t, std::vector<Entry*>> grid;
    std::vector<Entry*> oversize;
    // Bounds of everything ever put in the grid. They grow and do not shrink on removal, so a ray
    // may walk some empty cells but misses none that are filled.
    glm::dvec3 gridMin{0.0}, gridMax{0.0};
    bool gridEmpty = true;
    std::uint64_t stamp = 0;
    // Bit j of row i is set when layers i and j ignore each other; both mirrored bits are kept
    // equal.
    std::uint32_t ignore[32] = {};
    // The overlaps of the last step, less those of colliders removed since. The order is what the
    // merge and the binary search in Step rely on.
    std::vector<Pair> pairs;  // sorted
    bool hooked = false;

    // --- bookkeeping

    void Index(Entry& e) {
        // Expects the entry to be out of `below`, as after Unindex; otherwise it would be listed
        // there twice.
        e.chain.clear();
        for (const Transform* t = e.collider->transform(); t; t = t->parent()) {
            e.chain.push_back(t);
            below[t].push_back(&e);
        }
    }

    void Unindex(Entry& e) {
        // Uses the stored chain, not the present parents, because the hierarchy may have changed
        // since Index ran.
        for (const Transform* t : e.chain) {
            auto it = below.find(t);
            if (it == below.end()) continue;
            std::erase(it->second, &e);
            if (it->second.empty()) below.erase(it);
        }
        e.chain.clear();
    }

    void MarkDirty(Entry& e, bool rechain) {
        // Recorded before the early return, so an entry already queued for a shape change still
        // gets its chain rebuilt.
        if (rechain) e.rechain = true;
        if (e.dirty) return;
        e.dirty = true;
        dirty.push_back(&e);
    }

    void MarkBelow(const Transform* t, bool rechain) {
        // A transform with no collider at or below it has no key here, and its changes cost one
        // lookup.
        auto it = below.find(t);
        if (it == below.end()) return;
        for (Entry* e : it->second) MarkDirty(*e, rechain);
    }

    void Unbin(Entry& e) {
        for (std::uint64_t key : e.cells) {
            auto it = grid.find(key);
            if (it == grid.end()) continue;
            std::erase(it->second, &e);
            // Emptied cells are dropped, so the map holds filled cells alone.
            if (it->second.empty()) grid.erase(it);
        }
        e.cells.clear();
        if (e.oversize) {
            std::erase(oversize, &e);
            e.oversize = false;
        }
    }

    // Files a static entry under each cell its bounds touch. The entry must have been through
    // Unbin, or it would appear twice.
    void Bin(Entry& e) {
        const long long x0 = CellIndex(e.shape.boundsMin.x), x1 = CellIndex(e.shape.boundsMax.x);
        const long long y0 = CellIndex(e.shape.boundsMin.y), y1 = CellIndex(e.shape.boundsMax.y);
        const long long z0 = CellIndex(e.shape.boundsMin.z), z1 = CellIndex(e.shape.boundsMax.z);
        // Counted in double, because the product of three very wide spans could overflow an
        // integer.
        const double count = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) *
                             static_cast<double>(z1 - z0 + 1);
        if (count > static_cast<double>(kMaxCellsPerCollider)) {
            e.oversize = true;
            // Inserted by id, so the list stays in creation order.
            auto at = std::lower_bound(oversize.begin(), oversize.end(), &e,
                                       [](const Entry* l, const Entry* r) { return l->id < r->id; });
            oversize.insert(at, &e);
            return;
        }
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y)
                for (long long z = z0; z <= z1; ++z) {
                    std::uint64_t key = CellKey(x, y, z);
                    grid[key].push_back(&e);
                    e.cells.push_back(key);
                }
        if (gridEmpty) {
            gridMin = e.shape.boundsMin;
            gridMax = e.shape.boundsMax;
            gridEmpty = false;
        } else {
            gridMin = glm::min(gridMin, e.shape.boundsMin);
            gridMax = glm::max(gridMax, e.shape.boundsMax);
        }
    }

    // Takes the nearest body that is registered with the world, starting at the collider's own
    // object, so the result matches the records and not the enabled flags.
    Body* FindBodyFor(const Collider& collider) {
        for (const GameObject* go = collider.gameObject(); go; go = go->ParentObject()) {
            for (Rigidbody* rb : go->GetComponents<Rigidbody>()) {
                auto it = bodies.find(rb->GetInstanceID());
                if (it != bodies.end()) return &it->second;
            }
        }
        return nullptr;
    }

    // Moves an entry from its old body to a new one or to none. Gaining a body takes it out of the
    // grid; losing one does not put it back, which is left to the Refresh that follows.
    void Attach(Entry& e, Body* body) {
        if (e.body == body) return;
        if (e.body) std::erase(e.body->colliders, &e);
        e.body = body;
        if (body) {
            Unbin(e);
            auto at = std::lower_bound(body->colliders.begin(), body->colliders.end(), &e,
                                       [](const Entry* l, const Entry* r) { return l->id < r->id; });
            body->colliders.insert(at, &e);
        }
    }

    // Recomputes the shape from the current matrix and refiles a static entry. It leaves the grid
    // before the check, so a shape that turned bad is not found under its old cells.
    void Refresh(Entry& e) {
        Transform* t = e.collider->transform();
        WorldShape shape = e.collider->ComputeShape(t->localToWorldMatrix());
        if (!e.body) Unbin(e);
        if (!shape.IsFinite()) {
            e.shapeOk = false;
            // One error for each bad spell: the flag is cleared when the shape is finite again, so
            // a later failure is logged anew.
            if (!e.loggedBad)
                Debug::LogError("[Physics] The collider of '" + PathOf(e.collider->gameObject()) +
                                "' has a shape that is not finite; it stays out of the world until it is.");
            e.loggedBad = true;
            return;
        }
        e.loggedBad = false;
        e.shape = shape;
        e.shapeOk = true;
        if (!e.body) Bin(e);
    }

    // Brings the marked entries up to date. The list is swapped out first, so an entry marked
    // during the work lands in the fresh list and is handled in the next round.
    void ProcessDirty() {
        while (!dirty.empty()) {
            std::vector<Entry*> list;
            list.swap(dirty);
            for (Entry* e : list) {
                e->dirty = false;
                if (e->rechain) {
                    e->rechain = false;
                    Unindex(*e);
                    Index(*e);
                    // The body is settled before Refresh, which uses it to decide whether to file
                    // the entry in the grid.
                    Attach(*e, FindBodyFor(*e->collider));
                }
                Refresh(*e);
            }
        }
    }

    // --- queries

    bool InWorld(const Entry& e) const { return e.shapeOk && e.ref && !DestroyPendingChain(*e.collider); }

    int LayerOf(const Entry& e) const { return e.collider->gameObject()->layer(); }

    bool Ignored(int l1, int l2) const {
        // A layer outside 0 to 31 has no row and counts as colliding; the check also guards the
        // array index and the shift.
        if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) return false;
        return (ignore[l1] >> l2) & 1u;
    }

    // Static colliders whose bounds meet the box, in creation order.
    void GatherStatic(const glm::dvec3& lo, const glm::dvec3& hi, std::vector<Entry*>& out) {
        out.clear();
        // A new number makes every older stamp stale at once, with no flags to clear.
        ++stamp;
        const long long x0 = CellIndex(lo.x), x1 = CellIndex(hi.x);
        const long long y0 = CellIndex(lo.y), y1 = CellIndex(hi.y);
        const long long z0 = CellIndex(lo.z), z1 = CellIndex(hi.z);
        const double count = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) *
                             static_cast<double>(z1 - z0 + 1);
        // 4096 cells are 16 by 16 by 16, a box of roughly 64 units a side. `entries` is already in
        // id order, so this branch needs no sort.
        if (count > 4096.0) {
            // A huge query box: every static collider is cheaper than every cell.
            for (auto& [id, e] : entries)
                if (!e.body && e.shapeOk) out.push_back(&e);
            return;
        }
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y)
                for (long long z = z0; z <= z1; ++z) {
                    auto it = grid.find(CellKey(x, y, z));
                    if (it == grid.end()) continue;
                    for (Entry* e : it->second)
                        if (e->stamp != stamp) {
                            e->stamp = stamp;
                            out.push_back(e);
                        }
                }
        // Oversize entries are in no cell, so they cannot repeat one found above. They are added
        // without a bounds check, and the cell matches are coarse too: callers still run the exact
        // test.
        for (Entry* e : oversize) out.push_back(e);
        std::sort(out.begin(), out.end(), [](const Entry* l, const Entry* r) { return l->id < r->id; });
    }

    // --- events

    Rigidbody* BodyOf(Collider& collider) {
        // A registered collider is answered from its record. RemoveCollider clears `_entry` before
        // it sends the exits, and these then search the hierarchy instead.
        if (auto* e = static_cast<Entry*>(collider._entry)) return e->body ? e->body->body : nullptr;
        return collider.attachedRigidbody();
    }

    // Tells one side about the other. The event goes to the components on the collider's own
    // object and on its body's object.
    void Send(Collider& self, Collider& other, bool trigger, bool enter) {
        Rigidbody* selfBody = BodyOf(self);
        Rigidbody* otherBody = BodyOf(other);
        GameObject* targets[2] = {self.gameObject(), selfBody ? selfBody->gameObject() : nullptr};
        // With the body on the same object as the collider, the second target is dropped, or each
        // component would get the event twice.
        if (targets[1] == targets[0]) targets[1] = nullptr;
        Collision collision;
        if (!trigger) {
            collision.collider = &other;
            collision.rigidbody = otherBody;
            collision.transform = other.transform();
            collision.gameObject = other.gameObject();
            glm::vec3 mine = selfBody ? selfBody->velocity : glm::vec3(0.0f);
            glm::vec3 theirs = otherBody ? otherBody->velocity : glm::vec3(0.0f);
            // A missing body counts as standing still: a body moving at (3, 0, 0) along a static
            // floor sees (3, 0, 0).
            collision.relativeVelocity = mine - theirs;
        }
        Ref<Collider> otherRef(&other);
        for (GameObject* target : targets) {
            if (!target || !target->IsAlive() || !target->activeInHierarchy()) continue;
            bool pending = false;
            for (const GameObject* go = target; go; go = go->ParentObject())
                pending = pending || go->IsDestroyPending();
            if (pending) continue;
            // The components are copied into Refs first, because a handler may add or destroy
            // components while the loop runs.
            std::vector<Ref<Component>> components;
            for (Component* c : target->GetAllComponents()) components.emplace_back(c);
            for (auto& ref : components) {
                Component* c = ref.Get();
                // Skips components destroyed by an earlier handler, and sends nothing more once
                // the other collider is gone.
                if (!c || !otherRef) continue;
                if (trigger) {
                    if (enter)
                        Guarded("OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                    else
                        Guarded("OnTriggerExit", [&] { c->OnTriggerExit(other); });
                } else {
                    if (enter)
                        Guarded("OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                    else
                        Guarded("OnCollisionExit", [&] { c->OnCollisionExit(collision); });
                }
            }
        }
    }

    // Sends the event to both sides, the older collider first. The Refs are read again in between,
    // since the first side's handlers may have destroyed either collider.
    void Dispatch(const Pair& pair, bool enter) {
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        if (!a || !b) return;
        Send(*a, *b, pair.trigger, enter);
        a = pair.a.Get();
        b = pair.b.Get();
        if (!a || !b) return;
        Send(*b, *a, pair.trigger, enter);
    }
};

PhysicsWorld& PhysicsWorld::Main() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Transforms that outlive the world would otherwise keep calling into it.
    Transform::SetChangeObserver(nullptr);
}

// Marks the colliders at or below the moved transform and computes nothing yet, so ten moves
// between two queries cost one refresh. A changed parent also forces a new chain and body choice.
void PhysicsWorld::TransformChanged(Transform& transform, bool parentChanged) {
    Impl& impl = *Main()._impl;
    impl.MarkBelow(&transform, parentChanged);
}

// Registers a collider and computes its shape at once. The first call also installs the transform
// observer and the step hook.
void PhysicsWorld::AddCollider(Collider& collider) {
    Impl& impl = *_impl;
    if (!impl.hooked) {
        impl.hooked = true;
        Transform::SetChangeObserver(&PhysicsWorld::TransformChanged);
        EngineLoop::AddHook(EngineLoop::Phase::AfterFixedStep, [] { Main().Step(Time::fixedDeltaTime()); });
    }
    // Already registered: a second entry would leave stale pointers behind.
    if (collider._entry) return;
    const std::uint64_t id = collider.GetInstanceID();
    Impl::Entry& e = impl.entries[id];
    e.collider = &collider;
    e.ref = Ref<Collider>(&collider);
    e.id = id;
    collider._entry = &e;
    impl.Index(e);
    impl.Attach(e, impl.FindBodyFor(collider));
    impl.Refresh(e);
}

// Takes a collider out of the world and sends the exits of its open overlaps right away, without
// waiting for a step.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    Impl& impl = *_impl;
    auto* e = static_cast<Impl::Entry*>(collider._entry);
    if (!e) return;
    // From here to the erase, each structure holding a pointer to this entry lets go of it: grid,
    // `below`, body list and dirty list.
    impl.Unbin(*e);
    impl.Unindex(*e);
    impl.Attach(*e, nullptr);
    if (e->dirty) std::erase(impl.dirty, e);
    std::vector<Impl::Pair> leaving;
    // The pairs are taken out before anything is sent, because a handler may change `pairs`
    // itself, for instance by disabling another collider.
    std::erase_if(impl.pairs, [&](const Impl::Pair& p) {
        if (p.lo != e->id && p.hi != e->id) return false;
        leaving.push_back(p);
        return true;
    });
    // Copied, because erase destroys the record that `e` points to.
    const std::uint64_t id = e->id;
    impl.entries.erase(id);
    // The entry is gone: the exits below see the collider as it is now.
    collider._entry = nullptr;
    for (const Impl::Pair& p : leaving) impl.Dispatch(p, false);
}

void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
    // Does nothing while the collider is not registered; AddCollider computes the shape when it
    // comes in.
    if (auto* e = static_cast<Impl::Entry*>(collider._entry)) _impl->MarkDirty(*e, false);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    Impl& impl = *_impl;
    const std::uint64_t id = body.GetInstanceID();
    if (impl.bodies.count(id)) return;
    Impl::Body& record = impl.bodies[id];
    record.body = &body;
    record.id = id;
    // Colliders at or below the body look for their nearest body again at the next ProcessDirty,
    // so a body added in the middle of a hierarchy takes over those beneath it.
    impl.MarkBelow(body.transform(), true);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    Impl& impl = *_impl;
    auto it = impl.bodies.find(body.GetInstanceID());
    if (it == impl.bodies.end()) return;
    for (Impl::Entry* e : it->second.colliders) {
        // Cleared by hand, because the record is erased below and Attach would later reach into it
        // through this pointer. The colliders find another body above, or become static, at the
        // next ProcessDirty.
        e->body = nullptr;
        impl.MarkDirty(*e, true);
    }
    impl.bodies.erase(it);
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(_impl->entries.size());
}
int PhysicsWorld::BodyCount() const {
    return static_cast<int>(_impl->bodies.size());
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    // A gravity that is not finite would spread into every falling body's velocity and position.
    if (!Finite(value)) {
        Debug::LogError("[Physics] Gravity must be finite; it stays as it was.");
        return;
    }
    _gravity = value;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("[Physics] IgnoreLayerCollision: layers are 0 to 31 (got " + std::to_string(layer1) +
                        ", " + std::to_string(layer2) + ").");
        return;
    }
    // Writes one direction, so it is called for both: for layers 3 and 5, bit 5 of row 3 and bit 3
    // of row 5.
    auto set = [&](int a, int b) {
        if (ignore)
            _impl->ignore[a] |= (1u << b);
        else
            _impl->ignore[a] &= ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return _impl->Ignored(layer1, layer2);
}

void PhysicsWorld::ResetLayerCollisions() {
    for (auto& row : _impl->ignore) row = 0;
}

// Tests the colliders of bodies, then the oversize ones, then those in the grid cells along the
// ray, keeping the nearest hit in `best`.
bool PhysicsWorld::Raycast(const glm::vec3& originF, const glm::vec3& directionF, float maxDistanceF,
                           RaycastHit& hit, std::uint32_t layerMask) {
    Impl& impl = *_impl;
    // Moves made since the last step are taken in here, so a ray sees the colliders where they are
    // now.
    impl.ProcessDirty();
    const glm::dvec3 origin(originF);
    glm::dvec3 direction(directionF);
    // An infinite maxDistance is accepted; the walk is still bounded by the grid's extent.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistanceF) || maxDistanceF < 0.0f)
        return false;
    const double length = glm::length(direction);
    // Written as a negation so that a NaN length would be refused as well.
    if (!(length > 1e-12)) return false;
    direction /= length;
    const double maxDistance = static_cast<double>(maxDistanceF);

    // Shrinks with each hit, so later shapes need only answer for what is nearer or level.
    double best = maxDistance;
    Impl::Entry* bestEntry = nullptr;
    glm::dvec3 bestNormal(0.0);
    // Tries one entry against the ray. The layer test comes first, as it is cheaper than the walk
    // up the ancestors in InWorld.
    auto test = [&](Impl::Entry* e) {
        const int layer = impl.LayerOf(*e);
        if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) return;
        if (!impl.InWorld(*e)) return;
        double t;
        glm::dvec3 n;
        if (!e->shape.Raycast(origin, direction, best, t, n)) return;
        // The shape only answers hits no farther than `best`; a tie goes to the older collider.
        if (bestEntry && t >= best && e->id > bestEntry->id) return;
        best = t;
        bestEntry = e;
        bestNormal = n;
    };
    // These are not in the grid, so the ray is tried against each of them.
    for (auto& [id, body] : impl.bodies)
        for (Impl::Entry* e : body.colliders) test(e);
    for (Impl::Entry* e : impl.oversize) test(e);

    if (!impl.gridEmpty) {
        // Walk the grid cells the ray crosses, within the grid's bounds, until a hit is nearer
        // than the next cell.
        double enter = 0.0, exit = maxDistance;
        bool crosses = true;
        // Clips the ray to the grid's bounds, one axis at a time. From x = -10 along +x with
        // bounds 0 to 8, t1 is 10 and t2 is 18, so the walk covers distances 10 to 18.
        for (int i = 0; i < 3 && crosses; ++i) {
            // Parallel to this axis's planes: there is nothing to divide by, and the ray crosses
            // only if it starts between them.
            if (std::abs(direction[i]) < 1e-12) {
                if (origin[i] < impl.gridMin[i] || origin[i] > impl.gridMax[i]) crosses = false;
                continue;
            }
            double t1 = (impl.gridMin[i] - origin[i]) / direction[i];
            double t2 = (impl.gridMax[i] - origin[i]) / direction[i];
            // Going backwards, the ray meets the far plane first.
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            exit = std::min(exit, t2);
            if (enter > exit) crosses = false;
        }
        if (crosses) {
            ++impl.stamp;
            const glm::dvec3 start = origin + direction * enter;
            // `tMax` is the distance along the ray to the next cell border on an axis, `tDelta`
            // the distance between two such borders.
            long long cell[3], step[3];
            double tMax[3], tDelta[3];
            for (int i = 0; i < 3; ++i) {
                cell[i] = CellIndex(start[i]);
                if (direction[i] > 1e-12) {
                    step[i] = 1;
                    // From x = 5 along +x the cell is 1 and its far border 8, so tMax is enter + 3
                    // and tDelta 4.
                    tMax[i] =
                        enter + ((static_cast<double>(cell[i] + 1) * kCellSize) - start[i]) / direction[i];
                    tDelta[i] = kCellSize / direction[i];
                } else if (direction[i] < -1e-12) {
                    step[i] = -1;
                    // Here the lower border comes next: from x = 5 along -x that is 4, so tMax is
                    // enter + 1.
                    tMax[i] = enter + ((static_cast<double>(cell[i]) * kCellSize) - start[i]) / direction[i];
                    tDelta[i] = -kCellSize / direction[i];
                } else {
                    step[i] = 0;
                    // So far away that this axis is not picked; a unit direction has at least one
                    // axis that moves.
                    tMax[i] = 1e300;
                    tDelta[i] = 1e300;
                }
            }
            // The limit ends the walk even if the conditions below do not.
            for (int guard = 0; guard < 1'000'000; ++guard) {
                auto it = impl.grid.find(CellKey(cell[0], cell[1], cell[2]));
                if (it != impl.grid.end()) {
                    for (Impl::Entry* e : it->second) {
                        if (e->stamp == impl.stamp) continue;
                        // Keeps a collider that spans several cells from being tested again in the
                        // next one.
                        e->stamp = impl.stamp;
                        test(e);
                    }
                }
                // The axis whose border comes first, which is where the ray leaves this cell.
                int axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
                const double cellExit = tMax[axis];
                // A hit past this cell's exit is not final, because a collider in a later cell may
                // be nearer: with a hit at 9 and an exit at 3, the walk goes on.
                if ((bestEntry && best <= cellExit) || cellExit > exit) break;
                cell[axis] += step[axis];
                tMax[axis] += tDelta[axis];
            }
        }
    }
    if (!bestEntry) return false;
    hit.point = glm::vec3(origin + direction * best);
    hit.normal = glm::vec3(bestNormal);
    hit.distance = static_cast<float>(best);
    hit.collider = bestEntry->collider;
    // For a collider that moves with a body, the transform is the body's, while hit.collider
    // remains the part that was struck.
    hit.transform = bestEntry->body ? bestEntry->body->body->transform() : bestEntry->collider->transform();
    return true;
}

// One step in three phases: move the bodies, push dynamic ones out of solids, report changed
// overlaps. Each phase reads collider shapes, so ProcessDirty runs after every phase that writes
// transforms.
void PhysicsWorld::Step(float deltaTime) {
    Impl& impl = *_impl;
    // The negated comparison also turns away NaN.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    const double dt = deltaTime;
    impl.ProcessDirty();

    // Bodies move.
    for (auto& [id, record] : impl.bodies) {
        Rigidbody& rb = *record.body;
        if (DestroyPendingChain(rb)) continue;
        Transform* t = rb.transform();
        glm::dvec3 position(t->position());
        bool moved = false;
        // A requested position is used once and then cleared. For a dynamic body it is the
        // starting point, to which this step's velocity is still added.
        if (rb._movePosition) {
            position = glm::dvec3(*rb._movePosition);
            rb._movePosition.reset();
            moved = true;
        }
        if (rb._moveRotation) {
            t->SetRotation(*rb._moveRotation);
            rb._moveRotation.reset();
        }
        if (rb.isKinematic) {
            // Forces added while kinematic are dropped, so they do not burst out when the body
            // turns dynamic.
            rb._pendingForce = glm::vec3(0.0f);
            rb._pendingAcceleration = glm::vec3(0.0f);
            if (moved) t->SetPosition(glm::vec3(position));
            continue;
        }
        glm::dvec3 v(rb.velocity);
        if (!Finite(v)) {
            Debug::LogError("[Physics] The velocity of '" + PathOf(rb.gameObject()) +
                            "' is not finite; it is zeroed.");
            v = glm::dvec3(0.0);
        }
        // The floor keeps a zero, negative or NaN mass from spoiling the division.
        const double mass = rb.mass > 1e-7f ? static_cast<double>(rb.mass) : 1e-7;
        // A force of 10 on a mass of 2 gives 5, which over a 0.02 second step adds 0.1 to the
        // velocity. Both sums are cleared afterwards, so they act for one step.
        glm::dvec3 accel = glm::dvec3(rb._pendingForce) / mass + glm::dvec3(rb._pendingAcceleration);
        rb._pendingForce = glm::vec3(0.0f);
        rb._pendingAcceleration = glm::vec3(0.0f);
        if (Finite(accel)) v += accel * dt;
        // Velocity changes before position does: falling from rest at 9.81 with dt 0.02, the body
        // reaches 0.1962 and moves 0.003924 in the same step.
        if (rb.useGravity) v += glm::dvec3(_gravity) * dt;
        // Dividing slows the body without ever turning it round, however large the drag: drag 2
        // with dt 0.02 divides by 1.04.
        if (rb.drag > 0.0f) v /= (1.0 + static_cast<double>(rb.drag) * dt);
        const RigidbodyConstraints c = rb.constraints;
        // Zeroed after forces, gravity and drag, so nothing accumulates on a frozen axis and the
        // stored velocity shows none.
        if (HasConstraint(c, RigidbodyConstraints::FreezePositionX)) v.x = 0.0;
        if (HasConstraint(c, RigidbodyConstraints::FreezePositionY)) v.y = 0.0;
        if (HasConstraint(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0;
        position += v * dt;
        rb.velocity = glm::vec3(v);

        glm::dvec3 w(rb.angularVelocity);
        if (!Finite(w)) w = glm::dvec3(0.0);
        if (HasConstraint(c, RigidbodyConstraints::FreezeRotationX)) w.x = 0.0;
        if (HasConstraint(c, RigidbodyConstraints::FreezeRotationY)) w.y = 0.0;
        if (HasConstraint(c, RigidbodyConstraints::FreezeRotationZ)) w.z = 0.0;
        if (rb.angularDrag > 0.0f) w /= (1.0 + static_cast<double>(rb.angularDrag) * dt);
        rb.angularVelocity = glm::vec3(w);
        const double speed = glm::length(w);
        // A body that does not spin has no axis, and w / speed would divide by zero.
        if (speed > 1e-12) {
            glm::quat turn = glm::angleAxis(static_cast<float>(speed * dt), glm::vec3(w / speed));
            // Multiplied from the left, so the angular velocity turns about world axes and not the
            // body's own.
            t->SetRotation(turn * t->rotation());
        }
        if (Finite(position))
            t->SetPosition(glm::vec3(position));
        else
            Debug::LogError("[Physics] '" + PathOf(rb.gameObject()) +
                            "' would move to a point that is not finite; it stays.");
    }
    // The moves above marked the colliders they carried; the contacts below need the shapes at the
    // new places.
    impl.ProcessDirty();

    // Dynamic bodies leave the solids they entered.
    std::vector<Impl::Entry*> candidates;
    for (auto& [id, record] : impl.bodies) {
        Rigidbody& rb = *record.body;
        if (rb.isKinematic || DestroyPendingChain(rb)) continue;
        // Works on copies of the shapes, which move with each push; the entries follow once the
        // transform is written and ProcessDirty has run.
        std::vector<Impl::Entry*> solids;
        std::vector<WorldShape> shapes;
        for (Impl::Entry* e : record.colliders)
            if (!e->collider->isTrigger && impl.InWorld(*e)) {
                solids.push_back(e);
                shapes.push_back(e->shape);
            }
        if (solids.empty()) continue;
        glm::dvec3 lo = shapes[0].boundsMin, hi = shapes[0].boundsMax;
        for (const WorldShape& s : shapes) {
            lo = glm::min(lo, s.boundsMin);
            hi = glm::max(hi, s.boundsMax);
        }
        // Grown by the contact offset on each side, so solids just beside the body are collected
        // too.
        impl.GatherStatic(lo - glm::dvec3(kContactOffset), hi + glm::dvec3(kContactOffset), candidates);
        // Kinematic bodies are not in the grid and are added by hand. Other dynamic ones are left
        // out, so two dynamic bodies do not push each other.
        for (auto& [otherId, other] : impl.bodies)
            if (&other != &record && other.body->isKinematic)
                for (Impl::Entry* e : other.colliders) candidates.push_back(e);
        std::erase_if(candidates,
                      [&](Impl::Entry* e) { return e->collider->isTrigger || !impl.InWorld(*e); });
        if (candidates.empty()) continue;

        const RigidbodyConstraints c = rb.constraints;
        // One on a free axis and zero on a frozen one; multiplying by it removes the frozen part
        // of a push.
        glm::dvec3 freeAxes(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0 : 1.0,
                            HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0 : 1.0,
                            HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0 : 1.0);
        glm::dvec3 v(rb.velocity);
        glm::dvec3 total(0.0);
        // Leaving one solid may press the body into another, as in a corner, so the search repeats
        // until a round pushes nothing or the limit is reached.
        for (int iteration = 0; iteration < kContactIterations; ++iteration) {
            bool pushed = false;
            // Faces first: where flush boxes meet, the face under the body lifts it clear of the
            // neighbour's edge, so that edge never pushes it up or back.
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t i = 0; i < solids.size(); ++i) {
                    const int layer = impl.LayerOf(*solids[i]);
                    for (Impl::Entry* other : candidates) {
                        if (impl.Ignored(layer, impl.LayerOf(*other))) continue;
                        ShapeContact contact;
                        if (!ShapeContactOf(shapes[i], other->shape, contact) || contact.depth <= 1e-12)
                            continue;
                        // The first pass handles face contacts alone; the second takes whatever
                        // still overlaps, edges included.
                        if (pass == 0 && !contact.onFace) continue;
                        glm::dvec3 delta = contact.normal * contact.depth * freeAxes;
                        if (!Finite(delta)) continue;
                        // All shapes of the body move together, so the next contact is measured
                        // from the corrected place and the same depth is not applied twice.
                        for (WorldShape& s : shapes) Translate(s, delta);
                        total += delta;
                        const double into = glm::dot(v, contact.normal);
                        // Removes just the part of the velocity that runs into the surface: (3,
                        // -2, 0) on a floor with normal (0, 1, 0) becomes (3, 0, 0). A body
                        // already moving away keeps its speed.
                        if (into < 0.0) v -= into * contact.normal;
                        // Removing the part along a slanted normal can bring back speed on a
                        // frozen axis, so the mask is applied again.
                        v *= freeAxes;
                        pushed = true;
                    }
                }
            }
            if (!pushed) break;
        }
        // A body that was not shifted keeps its transform unwritten, which spares its colliders
        // another refresh.
        if (total != glm::dvec3(0.0)) {
            Transform* t = rb.transform();
            t->SetPosition(glm::vec3(glm::dvec3(t->position()) + total));
            rb.velocity = glm::vec3(v);
        }
    }
    impl.ProcessDirty();

    // Overlaps now, against the last step's: exits, then enters.
    std::vector<Impl::Pair> now;
    for (auto& [id, record] : impl.bodies) {
        const bool dynamic = !record.body->isKinematic;
        for (Impl::Entry* e : record.colliders) {
            if (!impl.InWorld(*e)) continue;
            impl.GatherStatic(e->shape.boundsMin - glm::dvec3(kContactOffset),
                              e->shape.boundsMax + glm::dvec3(kContactOffset), candidates);
            // Other bodies are added whatever their distance; the overlap test below sorts them
            // out. Colliders of the same body are not compared with each other.
            for (auto& [otherId, other] : impl.bodies)
                if (&other != &record)
                    for (Impl::Entry* o : other.colliders) candidates.push_back(o);
            const int layer = impl.LayerOf(*e);
            // After the push, a resting body no longer reaches into the floor; the small margin
            // keeps that contact alive instead of ending it each step.
            const WorldShape touching = e->shape.Inflated(kContactOffset);
            for (Impl::Entry* o : candidates) {
                if (!impl.InWorld(*o) || impl.Ignored(layer, impl.LayerOf(*o))) continue;
                const bool trigger = e->collider->isTrigger || o->collider->isTrigger;
                bool overlapping = false;
                if (trigger) {
                    // Triggers use the plain shape, without the margin.
                    overlapping = ShapesOverlap(e->shape, o->shape);
                } else {
                    const bool otherDynamic = o->body && !o->body->body->isKinematic;
                    // Solids report when exactly one side is dynamic, matching the pushes above:
                    // two dynamic bodies, or a kinematic one against a static collider, give no
                    // collision events.
                    if (dynamic != otherDynamic) overlapping = ShapesOverlap(touching, o->shape);
                }
                if (!overlapping) continue;
                Impl::Pair p;
                // Ordered by id, so a pair found from either side gets the same key.
                p.lo = std::min(e->id, o->id);
                p.hi = std::max(e->id, o->id);
                p.a = e->id < o->id ? e->ref : o->ref;
                p.b = e->id < o->id ? o->ref : e->ref;
                p.trigger = trigger;
                now.push_back(p);
            }
        }
    }
    // Two bodies find each other from both sides; sorting puts such doubles next to each other for
    // unique, and the merge below needs the order as well.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(),
                          [](const Impl::Pair& l, const Impl::Pair& r) { return l.SameKey(r); }),
              now.end());
    std::vector<Impl::Pair> exits, enters;
    {
        std::size_t i = 0, j = 0;
        const auto& old = impl.pairs;
        // Walks both sorted lists side by side. With old (1,2), (1,5) and new (1,5), (3,4), the
        // pair (1,2) exits, (3,4) enters and (1,5), present in both, sends nothing.
        while (i < old.size() || j < now.size()) {
            if (j == now.size() || (i < old.size() && old[i] < now[j])) {
                exits.push_back(old[i++]);
            } else if (i == old.size() || now[j] < old[i]) {
                enters.push_back(now[j++]);
            } else {
                ++i;
                ++j;
            }
        }
    }
    // Stored before any event goes out, so a collider disabled by a handler finds its current
    // pairs and sends their exits. The loops below run on local lists that such a change cannot
    // disturb.
    impl.pairs = std::move(now);
    for (const Impl::Pair& p : exits) impl.Dispatch(p, false);
    for (const Impl::Pair& p : enters) {
        // A collider that left the world meanwhile already sent its exit.
        if (!std::binary_search(impl.pairs.begin(), impl.pairs.end(), p)) continue;
        impl.Dispatch(p, true);
    }
}

}  // namespace Engine
