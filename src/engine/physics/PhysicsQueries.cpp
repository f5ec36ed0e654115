// Line casts and overlap tests of a physics world.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

constexpr float kMaxCastLength = 1e5f;  // longer casts lose all precision in float

// The layer test comes before the trigger switch; a collider whose object is gone is turned down
// before its layer is read.
bool Accept(const Collider2D* c, int layerMask) {
    if (c == nullptr || !c->IsAlive() || c->gameObject() == nullptr) return false;
    if (!physics_detail::InMask(c->gameObject()->layer(), layerMask)) return false;
    return physics_detail::S().hitTriggers || !c->isTrigger();
}

struct Hit {
    Collider2D* collider;
    Vector2 point, normal;
    float fraction;
};

// Equal fractions fall back to the serial, so hits at the same distance keep a fixed order.
bool Before(const Hit& x, const Hit& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return PhysicsWorldImpl::SerialOf(*x.collider) < PhysicsWorldImpl::SerialOf(*y.collider);
}

// Every accepted fixture whose shape passes `test`, found through the broad phase.
template <class Test>
std::vector<Collider2D*> Overlaps(const b2World& world, const b2AABB& box, int layerMask, Test&& test) {
    struct Collector : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } collector;
    // The broad phase compares enlarged bounding boxes, so it also finds fixtures that merely lie
    // near; the exact test follows below.
    world.QueryAABB(&collector, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : collector.found) {
        Collider2D* c = ColliderOf(f);
        if (Accept(c, layerMask) && test(f)) out.push_back(c);
    }
    // Broad-phase order depends on the tree's history; creation order reads better and is stable.
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) {
        return PhysicsWorldImpl::SerialOf(*a) < PhysicsWorldImpl::SerialOf(*b);
    });
    // Unique removes neighbours only, which works because the sort has put equal serials side by
    // side.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// All hits of a cast, nearest first. `firstOnly` lets Box2D clip the ray at each closer hit.
std::vector<Hit> Cast(const b2World& world, Vector2 origin, Vector2 direction, float distance, int layerMask,
                      bool firstOnly, float* castLength) {
    std::vector<Hit> hits;
    Vector2 dir = direction.Normalized();
    *castLength = 0;
    // Written as a negated comparison so that a NaN distance is refused along with a negative one.
    if (dir == Vector2{} || !(distance >= 0)) return hits;
    float length = std::min(distance, kMaxCastLength);
    *castLength = length;
    // Box2D does not report a shape that contains the ray's start, so those are found by a point
    // test and entered at fraction 0, with a normal facing back along the ray.
    if (physics_detail::S().startInColliders) {
        b2AABB box;
        box.lowerBound = ToB2(origin - Vector2{1e-4f, 1e-4f});
        box.upperBound = ToB2(origin + Vector2{1e-4f, 1e-4f});
        for (Collider2D* c : Overlaps(world, box, layerMask, [&](b2Fixture* f) { return f->TestPoint(ToB2(origin)); }))
            hits.push_back({c, origin, -dir, 0.0f});
        // Nothing along the ray can be nearer than fraction 0, so the ray itself is not cast.
        if (firstOnly && !hits.empty()) {
            std::sort(hits.begin(), hits.end(), Before);
            hits.resize(1);
            return hits;
        }
    }
    // Box2D asserts on a ray of zero length. Such a cast still answers the colliders around its
    // origin, gathered above.
    if (length <= 0) return hits;
    struct Ray : b2RayCastCallback {
        int mask;
        bool first;
        std::vector<Hit>* out;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // The return value steers Box2D: -1 passes over this fixture, 1 goes on with the full
            // ray, and a fraction shortens the ray to that point.
            if (!Accept(c, mask)) return -1;
            Hit h{c, FromB2(p), FromB2(n), fraction};
            if (!first) {
                out->push_back(h);
                return 1;
            }
            // Fixtures are not reported in order of distance, so the best hit so far is replaced
            // when a nearer one arrives, or one equally near with a lower serial.
            if (out->empty() || Before(h, out->front())) {
                out->clear();
                out->push_back(h);
            }
            return fraction;
        }
    } ray;
    ray.mask = layerMask;
    ray.first = firstOnly;
    std::vector<Hit> along;
    ray.out = &along;
    world.RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
    // A fixture the ray starts in is never reported by Box2D, so nothing is counted twice.
    hits.insert(hits.end(), along.begin(), along.end());
    std::sort(hits.begin(), hits.end(), Before);
    return hits;
}

RaycastHit2D ToResult(const Hit& h, float castLength) {
    RaycastHit2D r;
    r.collider = Handle<Collider2D>(h.collider);
    r.point = h.point;
    r.normal = h.normal;
    r.fraction = h.fraction;
    // Fractions are relative to the length really cast, after the limit: fraction 0.25 of a 40
    // unit cast is 10 units.
    r.distance = h.fraction * castLength;
    return r;
}

// A missing buffer or no capacity yields 0; otherwise results beyond the capacity are dropped,
// keeping the lowest serials.
int CopyOut(const std::vector<Collider2D*>& found, Collider2D** buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    int n = std::min(static_cast<int>(found.size()), capacity);
    for (int i = 0; i < n; ++i) buffer[i] = found[i];
    return n;
}

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
    float length = 0;
    auto hits = Cast(impl_->world, origin, direction, distance, layerMask, true, &length);
    return hits.empty() ? RaycastHit2D{} : ToResult(hits.front(), length);
}

int PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D* buffer,
                             int capacity) const {
    if (buffer == nullptr || capacity <= 0) return 0;
    float length = 0;
    auto hits = Cast(impl_->world, origin, direction, distance, layerMask, false, &length);
    // Cast returns its hits sorted, so a short buffer receives the nearest ones.
    int n = std::min(static_cast<int>(hits.size()), capacity);
    for (int i = 0; i < n; ++i) buffer[i] = ToResult(hits[i], length);
    return n;
}

int PhysicsWorld::OverlapCircleAll(Vector2 point, float radius, int layerMask, Collider2D** buffer,
                                   int capacity) const {
    // Refuses NaN as well as negative radii. A radius of 0 passes and is raised to 1e-4 below, so
    // it acts nearly as a point.
    if (!(radius >= 0)) return 0;
    b2CircleShape circle;
    circle.m_p = ToB2(point);
    circle.m_radius = std::max(radius, 1e-4f);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    auto found = Overlaps(impl_->world, box, layerMask, [&](b2Fixture* f) {
        return b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    });
    return CopyOut(found, buffer, capacity);
}

int PhysicsWorld::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask, Collider2D** buffer,
                                int capacity) const {
    b2PolygonShape poly;
    // Half sizes are kept at 0.005 or more because Box2D cannot build a flat box: size (2, 0)
    // becomes half sizes 1 and 0.005. The sign of a size does not matter.
    float hx = std::max(std::fabs(size.x) * 0.5f, 0.005f), hy = std::max(std::fabs(size.y) * 0.5f, 0.005f);
    // Position and angle are baked into the polygon's corners, which is why the overlap test gives
    // it an identity transform.
    poly.SetAsBox(hx, hy, ToB2(point), angle * kDeg2Rad);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    poly.ComputeAABB(&box, identity, 0);
    auto found = Overlaps(impl_->world, box, layerMask, [&](b2Fixture* f) {
        return b2TestOverlap(&poly, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    });
    return CopyOut(found, buffer, capacity);
}

int PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask, Collider2D** buffer, int capacity) const {
    b2AABB box;
    // The tiny box merely gathers candidates; TestPoint decides with the exact point.
    box.lowerBound = ToB2(point - Vector2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vector2{1e-4f, 1e-4f});
    auto found = Overlaps(impl_->world, box, layerMask, [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
    return CopyOut(found, buffer, capacity);
}

}  // namespace engine
