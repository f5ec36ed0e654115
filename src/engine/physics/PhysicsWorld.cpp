/*
 * Ties colliders and rigid bodies to a Box2D world and keeps the two sides in agreement. A step
 * pulls transform changes into Box2D, runs the solver, writes the poses back, pairs kinematic
 * triggers by hand and then delivers the queued reports. Both sources of contacts meet in one
 * record per collider pair, so a pair seen by both is reported once. The body lists share their
 * indices, as do the two collider lists, so each group must change together.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Differences up to these limits count as rounding and not as a move made by code.
constexpr float kPoseEpsilon = 1e-5f;
constexpr float kRotationEpsilon = 1e-3f;  // degrees
constexpr float kMinExtent = 0.005f;       // half size below which Box2D cannot build a box
// Box2D asserts on shapes its float arithmetic cannot hold (a corner at infinity, a box wider
// than the world); a collider with a coordinate or size beyond this is left without a fixture.
constexpr float kMaxCoordinate = 1e6f;

// NaN and infinity fail here, while exactly 1e6 still passes.
bool Holdable(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}
bool Holdable(Vector2 v) {
    return Holdable(v.x) && Holdable(v.y);
}

// Measures the short way round: 359 and 1 differ by 358, which is more than 180, so the answer is
// 360 - 358 = 2.
float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// Elements are compared one by one within a tolerance that absorbs the rounding of ShapeMatrix. A
// NaN fails its comparison, so it counts as a change.
bool SameMatrix(const Affine2& x, const Affine2& y) {
    constexpr float e = 1e-4f;
    return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
           std::fabs(x.d - y.d) < e && std::fabs(x.tx - y.tx) < e && std::fabs(x.ty - y.ty) < e;
}

struct WorldPose {
    Vector2 position;
    float rotation;  // degrees
};
// Transform::position() and Transform::rotation() from one walk up the parents.
WorldPose PoseOf(const Transform& t) {
    Affine2 m = t.LocalToWorld();
    // The rotation is the angle of the transformed x axis: if (1, 0) becomes (0, 1), atan2(1, 0)
    // gives 90 degrees.
    Vector2 right = m.ApplyVector({1, 0});
    return {{m.tx, m.ty}, std::atan2(right.y, right.x) * kRad2Deg};
}

bool Moved(const WorldPose& now, Vector2 cachedPos, float cachedRot) {
    return Vector2::Distance(now.position, cachedPos) > kPoseEpsilon ||
           AngleGap(now.rotation, cachedRot) > kRotationEpsilon;
}

// Stricter than ==: 0 and -0 differ here, while two NaNs with the same bits are equal. WriteBack
// skips a body on this basis.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A collider on a root body keeps its place on the body however the body moves.
bool LooseRoot(const Rigidbody2D* rb) {
    return rb != nullptr && rb->gameObject()->parent() == nullptr;
}

// Rotation and translation without scale. Whatever scale the objects have therefore stays in
// ShapeMatrix and ends up in the fixture's size.
Affine2 Rigid(Vector2 p, float degrees) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, p.x, p.y};
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Keeps Box2D's end-of-contact reports of a rebuild aside until the next step shows whether
// the contact really ended.
struct DeferScope {
    PhysicsWorldImpl& w;
    // A count, not a flag, so the end of an inner scope does not end the deferral of an outer one.
    explicit DeferScope(PhysicsWorldImpl& world) : w(world) { ++w.deferDepth; }
    ~DeferScope() { --w.deferDepth; }
};

// The reference is tested first because g may point to an object that no longer exists; the later
// tests read through it.
bool CanReceive(GameObject* g, const LifeRef& ref) {
    return ref.Alive() && !g->IsDestroying() && g->activeInHierarchy();
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner, Scene& s) : self(owner), scene(s), world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactListener(this);
    // Step clears the forces itself, and just when forcesApplied says there are some.
    world.SetAutoClearForces(false);
    world.SetContactFilter(this);
    // Fixtures made from now on are filtered with the current matrix, so the first Sync has
    // nothing to refilter unless the matrix changes before it.
    matrixSeen = physics_detail::S().matrixGeneration;
}

// ---- contacts ------------------------------------------------------------------------------

bool PhysicsWorldImpl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    // Reads the cached layers, not the live ones. Sync updates a cached layer and asks for
    // refiltering together, so Box2D's existing contacts do not fall out of step with the answer
    // given here.
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    return a != nullptr && b != nullptr && physics_detail::LayersCollide(a->cachedLayer_, b->cachedLayer_);
}

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
    PairChanged(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), kFromContact, true, contact);
}

void PhysicsWorldImpl::EndContact(b2Contact* contact) {
    PairChanged(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), kFromContact, false, contact);
}

// Takes a snapshot for an event that is delivered later. The velocity is copied now because it may
// be different by then, and the life references let Deliver notice a collider or body that has
// died in between.
PhysicsWorldImpl::Side PhysicsWorldImpl::MakeSide(Collider2D* c) const {
    Side s;
    s.collider = c;
    s.colliderRef = LifeRef(c);
    s.body = c->attachedTo_;
    if (s.body != nullptr) {
        s.bodyRef = LifeRef(s.body);
        if (s.body->body_ != nullptr) s.velocity = FromB2(s.body->body_->GetLinearVelocity());
    }
    return s;
}

void PhysicsWorldImpl::PairChanged(Collider2D* a, Collider2D* b, uint8_t source, bool begin, b2Contact* contact) {
    // Nothing is recorded for a fixture without a collider, or for a collider meeting itself.
    if (a == nullptr || b == nullptr || a == b) return;
    // Ordering by serial makes (7, 3) and (3, 7) the same key. The swap is remembered because
    // Box2D's normal runs from fixture A to fixture B and must be turned round with the colliders.
    bool swapped = a->serial_ > b->serial_;
    if (swapped) std::swap(a, b);
    PairKey key{a->serial_, b->serial_};
    if (begin) {
        // Sources is a set of bits, one per way of finding the pair. If a contact begins, the
        // manual pass finds the pair too, and the contact then ends, the manual bit still stands:
        // one enter has been queued and no exit. The exit follows when the last bit goes.
        PairState& st = pairs[key];
        uint8_t before = st.sources;
        st.sources |= source;
        if (before != 0) return;
        Event e;
        e.key = key;
        e.begin = true;
        e.a = MakeSide(a);
        e.b = MakeSide(b);
        // Contacts with a sensor have no manifold, so their events carry neither points nor a
        // normal.
        if (contact != nullptr && !contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            int n = std::min(contact->GetManifold()->pointCount, 2);
            e.normal = FromB2(wm.normal) * (swapped ? -1.0f : 1.0f);
            e.pointCount = n;
            for (int i = 0; i < n; ++i) {
                e.points[i].point = FromB2(wm.points[i]);
                e.points[i].separation = wm.separations[i];
            }
        }
        queue.push_back(e);
        return;
    }
    auto it = pairs.find(key);
    if (it == pairs.end()) return;
    PairState& st = it->second;
    uint8_t before = st.sources;
    st.sources &= static_cast<uint8_t>(~source);
    if (before == 0 || st.sources != 0) return;
    // No enter has been delivered, so no exit is due either. The begin event still waiting in the
    // queue finds no record in Deliver and is dropped.
    if (!st.entered) {
        pairs.erase(it);
        return;
    }
    Event e;
    e.key = key;
    e.begin = false;
    e.a = MakeSide(a);
    e.b = MakeSide(b);
    // The record stays in pairs, marked as entered but with no source. If the rebuilt fixture
    // touches again, the source bit returns and Deliver drops both the new begin and this end.
    if (deferDepth > 0)
        deferredEnds.push_back(e);
    else
        queue.push_back(e);
}

// A collider leaving for good will not be found again by the next step, so its held ends move to
// the ordinary queue in their order. The index stays put after an erase because the next event has
// moved into that slot.
void PhysicsWorldImpl::PromoteDeferred(uint64_t serial) {
    for (size_t i = 0; i < deferredEnds.size();) {
        if (deferredEnds[i].key.first == serial || deferredEnds[i].key.second == serial) {
            queue.push_back(deferredEnds[i]);
            deferredEnds.erase(deferredEnds.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

// Reports a leaving collider's exits at once, while it still exists. The ends are first taken out
// of the queue and then delivered, because a handler may change the queue. Begin events stay where
// they are.
void PhysicsWorldImpl::DeliverEndsOf(uint64_t serial) {
    if (closing || stepping) return;
    std::vector<Event> ends;
    for (size_t i = 0; i < queue.size();) {
        const Event& e = queue[i];
        if (!e.begin && (e.key.first == serial || e.key.second == serial)) {
            ends.push_back(e);
            queue.erase(queue.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (const Event& e : ends) Deliver(e);
}

void PhysicsWorldImpl::DropEventsOf(uint64_t serial) {
    auto involves = [serial](const Event& e) { return e.key.first == serial || e.key.second == serial; };
    queue.erase(std::remove_if(queue.begin(), queue.end(), involves), queue.end());
    deferredEnds.erase(std::remove_if(deferredEnds.begin(), deferredEnds.end(), involves), deferredEnds.end());
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == serial || it->first.second == serial)
            it = pairs.erase(it);
        else
            ++it;
    }
}

// A handler can lead back here. The nested call returns at once, and whatever was queued meanwhile
// is taken up by the loop already running, in order.
void PhysicsWorldImpl::Dispatch() {
    if (dispatching) return;
    dispatching = true;
    while (!queue.empty() && !closing) {
        // Removed from the queue before delivery, so changes that handlers make to the queue
        // cannot touch the event in hand.
        Event e = std::move(queue.front());
        queue.pop_front();
        Deliver(e);
    }
    dispatching = false;
}

namespace {

// Calls `fn` on each component of `g` that may hear a report, re-checking liveness before
// every call: an earlier handler may have destroyed or deactivated anything.
template <class Fn>
void SendToObject(GameObject* g, const LifeRef& objectRef, const LifeRef& otherRef, Fn&& fn) {
    if (!CanReceive(g, objectRef)) return;
    bool toDisabled = physics_detail::S().reportsToDisabled;
    // Walks by index and fetches the list and its size anew on each pass, since a handler that
    // adds or removes components would invalidate an iterator.
    for (size_t i = 0;; ++i) {
        if (!CanReceive(g, objectRef) || !otherRef.Alive()) return;
        const auto& comps = g->components();
        if (i >= comps.size()) return;
        Component* c = comps[i].get();
        if (!c->IsAlive() || (!toDisabled && !c->enabled())) continue;
        fn(*c);
    }
}

}  // namespace

void PhysicsWorldImpl::Deliver(const Event& e) {
    // The event is judged against the pair's record as it stands now, not as it stood when queued.
    // This is how outdated begins and ends disappear without being reported.
    auto it = pairs.find(e.key);
    if (it == pairs.end()) return;
    PairState& st = it->second;
    if (!e.a.colliderRef.Alive() || !e.b.colliderRef.Alive()) {
        // A side vanished without leaving the world through us; nothing can be told.
        if (st.sources == 0) pairs.erase(it);
        return;
    }
    Collider2D* ca = e.a.collider;
    Collider2D* cb = e.b.collider;
    // The trigger flags are read at delivery, so they can differ from those in force when the pair
    // was last reported.
    bool trigger = ca->isTrigger_ || cb->isTrigger_;
    bool sendExit = false, sendEnter = false, exitTrigger = false;
    if (e.begin) {
        if (st.sources == 0) return;  // ended before it could be reported
        // The usual outcome after a rebuild: the pair has been entered in the same way already, so
        // nobody hears of it again.
        if (st.entered && st.enteredAsTrigger == trigger) return;
        if (st.entered) {  // the trigger flag changed while touching
            // The exit goes out in the old manner and the enter in the new one. A solid pair that
            // becomes a trigger gets OnCollisionExit2D and then OnTriggerEnter2D.
            sendExit = true;
            exitTrigger = st.enteredAsTrigger;
        }
        // Recorded before any handler runs, so a nested change to this pair already sees it as
        // entered.
        st.entered = true;
        st.enteredAsTrigger = trigger;
        sendEnter = true;
    } else {
        if (!st.entered) return;
        if (st.sources != 0) return;  // found again after a rebuild
        // Copied first, because the erase on the next line destroys the record that st refers to.
        exitTrigger = st.enteredAsTrigger;
        pairs.erase(it);
        sendExit = true;
    }
    // From here on `st` may be gone: handlers can change anything.

    // The receivers of one side: the collider's object and its body's object.
    auto sendSide = [&](const Side& mine, const Side& other, bool enter, bool asTrigger) {
        if (!mine.colliderRef.Alive() || !other.colliderRef.Alive()) return;
        GameObject* objs[2] = {mine.collider->gameObject(), nullptr};
        LifeRef refs[2] = {LifeRef(objs[0]), LifeRef()};
        // The body's object is added only if it differs from the collider's own; otherwise its
        // components would hear the same report twice.
        if (mine.body != nullptr && mine.bodyRef.Alive() && mine.body->gameObject() != objs[0]) {
            objs[1] = mine.body->gameObject();
            refs[1] = LifeRef(objs[1]);
        }
        for (int k = 0; k < 2; ++k) {
            if (objs[k] == nullptr || !mine.colliderRef.Alive()) continue;
            SendToObject(objs[k], refs[k], other.colliderRef, [&](Component& comp) {
                if (asTrigger) {
                    if (enter)
                        comp.OnTriggerEnter2D(*other.collider);
                    else
                        comp.OnTriggerExit2D(*other.collider);
                    return;
                }
                // An earlier handler may have destroyed the receiver's own collider, which the
                // report below points to.
                if (!mine.colliderRef.Alive()) return;
                Collision2D col;
                col.collider = other.collider;
                col.otherCollider = mine.collider;
                col.rigidbody = other.bodyRef.Alive() ? other.body : nullptr;
                col.otherRigidbody = mine.bodyRef.Alive() ? mine.body : nullptr;
                // Velocity of the other side as seen from the receiver: with the other at (0, -5)
                // and the receiver at rest it is (0, -5), and the other side gets (0, 5).
                col.relativeVelocity = other.velocity - mine.velocity;
                if (enter) {
                    // The captured normal runs from a to b; the receiver's points away from the other.
                    float sign = (&mine == &e.a) ? -1.0f : 1.0f;
                    col.normal = e.normal * sign;
                    col.contactCount = e.pointCount;
                    for (int i = 0; i < e.pointCount; ++i) {
                        col.contacts[i] = e.points[i];
                        col.contacts[i].normal = col.normal;
                    }
                }
                if (enter)
                    comp.OnCollisionEnter2D(col);
                else
                    comp.OnCollisionExit2D(col);
            });
        }
    };
    // Exits precede enters, and side a, which has the lower serial, is told before side b.
    if (sendExit) {
        sendSide(e.a, e.b, false, exitTrigger);
        sendSide(e.b, e.a, false, exitTrigger);
    }
    if (sendEnter) {
        sendSide(e.a, e.b, true, trigger);
        sendSide(e.b, e.a, true, trigger);
    }
}

// ---- bindings ------------------------------------------------------------------------------

Rigidbody2D* PhysicsWorldImpl::FindBodyFor(const Collider2D& c, const Rigidbody2D* exclude) const {
    // Starts at the collider's own object and climbs, so the nearest active body wins; an inactive
    // one is passed over and the climb goes on. DetachBody excludes the body it is removing, which
    // may still be active. Null means that the collider needs a static body of its own.
    for (GameObject* g = c.gameObject(); g != nullptr; g = g->parent()) {
        for (const auto& comp : g->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb != nullptr && rb != exclude && rb->IsAlive() && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

Affine2 PhysicsWorldImpl::ShapeMatrix(const Collider2D& c, const Rigidbody2D* rb) const {
    const Transform& bodyT = rb != nullptr ? rb->transform() : c.transform();
    // Carries the collider's local points into body space. With body and collider on one object at
    // (5, 0) scaled by 2, local (1, 0) lies at world (7, 0) and becomes (2, 0): the position
    // cancels out and the scale stays.
    return Rigid(bodyT.position(), bodyT.rotation()).Inverse() * c.transform().LocalToWorld();
}

// Call this once the body stands at its new pose, since the boxes searched are computed from its
// current transform.
void PhysicsWorldImpl::WakeAround(b2Body* body) {
    // Box2D does not update contacts between a sleeping body and a static or idle one, so
    // anything that appears or jumps next to sleepers wakes them.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        struct Waker : b2QueryCallback {
            b2Body* self;
            bool ReportFixture(b2Fixture* other) override {
                if (other->GetBody() != self && other->GetBody()->GetType() != b2_staticBody)
                    other->GetBody()->SetAwake(true);
                return true;
            }
        } waker;
        waker.self = body;
        world.QueryAABB(&waker, box);
    }
}

void PhysicsWorldImpl::CreateFixture(Collider2D& c, Rigidbody2D* rb) {
    auto refuse = [&](const char* what) {
        Log::Error("Physics: the collider of '" + c.gameObject()->name() + "' is not built: its " + what +
                   " is not finite or lies beyond " + std::to_string(static_cast<int>(kMaxCoordinate)) + " units");
    };
    {
        // These checks come before anything is changed, so a collider refused here has gained no
        // body. Sizes are checked again further down, after scaling.
        ShapeDesc2D shape = c.Shape();
        bool circle = shape.kind == ShapeDesc2D::Kind::Circle;
        if (!Holdable(c.transform().position())) return refuse("position");
        if (!Holdable(c.offset_)) return refuse("offset");
        if (circle ? !Holdable(shape.radius) : !Holdable(shape.size)) return refuse(circle ? "radius" : "size");
    }
    ForgetSeen(c);
    if (c.ridesBody_) SetRides(c, nullptr);
    // Kept because rb is set to null below if its body cannot be built; the comparison at the end
    // then shows that the collider did not get the body it asked for.
    Rigidbody2D* asked = rb;
    // A collider can be attached before its body is. AttachBody's sweep over the colliders below
    // it passes this one by, because it has no fixture yet.
    if (rb != nullptr && rb->body_ == nullptr) self.AttachBody(*rb);
    b2Body* body = nullptr;
    if (rb != nullptr && rb->body_ != nullptr) {
        body = rb->body_;
        c.attachedTo_ = rb;
    } else {
        // Without a usable body the collider gets a static one of its own. Its pose is cached so
        // that FollowHierarchy can tell later moves.
        rb = nullptr;
        b2BodyDef def;
        def.type = b2_staticBody;
        Vector2 p = c.transform().position();
        float r = c.transform().rotation();
        def.position = ToB2(p);
        def.angle = r * kDeg2Rad;
        body = world.CreateBody(&def);
        c.ownBody_ = body;
        c.attachedTo_ = nullptr;
        c.cachedPos_ = p;
        c.cachedRot_ = r;
    }
    Affine2 m = ShapeMatrix(c, rb);
    c.cachedShapeMatrix_ = m;
    c.cachedLayer_ = c.gameObject()->layer();

    ShapeDesc2D desc = c.Shape();
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (desc.kind == ShapeDesc2D::Kind::Circle) {
        // The lengths of the matrix's two axes are the scales, whatever the rotation. A circle
        // cannot become an ellipse, so the larger one counts: radius 0.5 scaled by (2, 3) gives
        // 1.5.
        float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
        circle.m_p = ToB2(m.Apply(c.offset_));
        circle.m_radius = std::max(std::fabs(desc.radius) * std::max(sx, sy), 0.001f);
        def.shape = &circle;
        if (!Holdable(FromB2(circle.m_p)) || !Holdable(circle.m_radius)) {
            Unbuilt(c);
            return refuse("scaled radius");
        }
    } else {
        float hx = std::fabs(desc.size.x) * 0.5f, hy = std::fabs(desc.size.y) * 0.5f;
        Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        b2Vec2 pts[4];
        // Corners are transformed one at a time, which keeps uneven scale and skew. A 2 by 1 box
        // scaled by (3, 1) gets corners at x = ±3 and y = ±0.5. A mirrored order does no harm, as
        // Box2D builds the hull itself.
        for (int i = 0; i < 4; ++i) pts[i] = ToB2(m.Apply(c.offset_ + corners[i]));
        // Too thin a box cannot be built; give it the smallest size Box2D accepts.
        float ex = Vector2::Distance(FromB2(pts[0]), FromB2(pts[1])) * 0.5f;
        float ey = Vector2::Distance(FromB2(pts[1]), FromB2(pts[2])) * 0.5f;
        if (ex < kMinExtent || ey < kMinExtent) {
            Vector2 center = m.Apply(c.offset_);
            Vector2 ax = m.ApplyVector({1, 0}).Normalized(), ay = m.ApplyVector({0, 1}).Normalized();
            if (ax == Vector2{}) ax = {1, 0};
            if (ay == Vector2{}) ay = {0, 1};
            // The side that is large enough keeps its size: a 2 by 0 box has extents 1 and 0, and
            // they become 1 and 0.005.
            ex = std::max(ex, kMinExtent);
            ey = std::max(ey, kMinExtent);
            pts[0] = ToB2(center - ax * ex - ay * ey);
            pts[1] = ToB2(center + ax * ex - ay * ey);
            pts[2] = ToB2(center + ax * ex + ay * ey);
            pts[3] = ToB2(center - ax * ex + ay * ey);
        }
        // An acceptable size can still leave the range once scale and offset are applied, and
        // Box2D would assert on it.
        if (!std::all_of(std::begin(pts), std::end(pts), [](const b2Vec2& q) { return Holdable(FromB2(q)); })) {
            Unbuilt(c);
            return refuse("scaled size");
        }
        box.Set(pts, 4);
        def.shape = &box;
    }
    def.density = std::max(c.density_, 0.0f);
    def.friction = std::max(c.friction_, 0.0f);
    def.restitution = std::max(c.bounciness_, 0.0f);
    def.isSensor = c.isTrigger_;
    // The fixture carries the collider's address, so it has to be destroyed before the collider
    // is.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&def);
    c.world_ = &self;
    // A collider whose body could not be built is looked at again every step.
    if (c.attachedTo_ == asked) RecordSeen(c);
    // A rebuilt collider is still listed and keeps its place; a new one is added to both lists at
    // the same index.
    if (std::find(colliders.begin(), colliders.end(), &c) == colliders.end()) {
        colliders.push_back(&c);
        colliderEntries.push_back({&c, -1});
    }
    // The new fixture changes the shapes' total mass, so a mass set by hand has to be applied
    // again.
    if (rb != nullptr) ApplyMass(*rb);
    WakeAround(body);
}

// Takes back what CreateFixture did before a late refusal. A shared body is merely let go; a
// static body made for this collider is destroyed.
void PhysicsWorldImpl::Unbuilt(Collider2D& c) {
    if (c.ownBody_ != nullptr) world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    c.attachedTo_ = nullptr;
}

void PhysicsWorldImpl::DestroyFixture(Collider2D& c) {
    if (c.fixture_ == nullptr) return;
    // Manual pairs are unknown to Box2D and must be ended by hand, while attachedTo_ still names
    // the body for the reports.
    RemoveManualPairs(c);
    // Box2D reports the lost contacts from here (attachedTo_ is still set for the reports).
    if (c.ownBody_ != nullptr) {
        // Destroying the body takes its fixture along, and Box2D ends the touching contacts on the
        // way.
        world.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (c.attachedTo_ != nullptr && c.attachedTo_->body_ != nullptr) {
        b2Body* body = c.attachedTo_->body_;
        body->DestroyFixture(c.fixture_);
        ApplyMass(*c.attachedTo_);
    }
    c.fixture_ = nullptr;
    c.attachedTo_ = nullptr;
    ForgetSeen(c);
    if (c.ridesBody_) SetRides(c, nullptr);
}

void PhysicsWorldImpl::RemoveManualPairs(Collider2D& c) {
    for (size_t i = 0; i < manual.size();) {
        if (manual[i].a == &c || manual[i].b == &c) {
            // Copied before the erase, which would otherwise leave nothing to report from.
            ManualPair p = manual[i];
            manual.erase(manual.begin() + static_cast<long>(i));
            PairChanged(p.a, p.b, kFromManual, false, nullptr);
        } else {
            ++i;
        }
    }
}

void PhysicsWorldImpl::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (body == nullptr || body->GetType() != b2_dynamicBody) return;
    // Box2D first works out mass, centre and inertia from the shapes. A mass set by hand then
    // replaces the total and scales the inertia in proportion: shapes giving mass 2 and inertia 1,
    // with a target of 6, end at inertia 3. Without shapes the inertia is 0.
    body->ResetMassData();
    if (rb.autoMass_) return;
    b2MassData md;
    body->GetMassData(&md);
    float target = std::max(rb.mass_, 1e-4f);
    bool hasShapes = body->GetFixtureList() != nullptr && md.mass > 0;
    md.I = hasShapes ? md.I * (target / md.mass) : 0.0f;
    md.mass = target;
    body->SetMassData(&md);
}

void PhysicsWorldImpl::Unregister(Collider2D& c) {
    auto it = std::find(colliders.begin(), colliders.end(), &c);
    if (it != colliders.end()) {
        // The entry goes first, since its index is computed from an iterator that the next erase
        // invalidates.
        colliderEntries.erase(colliderEntries.begin() + (it - colliders.begin()));
        colliders.erase(it);
    }
    c.ridesBody_ = false;
    c.world_ = nullptr;
}

void PhysicsWorldImpl::Unregister(Rigidbody2D& rb) {
    auto it = std::find(bodies.begin(), bodies.end(), &rb);
    if (it != bodies.end()) {
        auto index = static_cast<int>(it - bodies.begin());
        if (bodyPoses[static_cast<size_t>(index)].frozen != 0) --frozenBodies;
        // Riders of this body have been rebuilt already; later entries move down by one.
        for (ColliderEntry& e : colliderEntries) {
            // Rides is an index into the body lists. Removing body 2 turns 2 into -1 and 3 into 2,
            // while 0 and 1 stay.
            if (e.rides == index) {
                e.rides = -1;
                e.collider->ridesBody_ = false;
            } else if (e.rides > index) {
                --e.rides;
            }
        }
        bodyEntries.erase(bodyEntries.begin() + (it - bodies.begin()));
        bodyPoses.erase(bodyPoses.begin() + (it - bodies.begin()));
        bodies.erase(it);
    }
    rb.world_ = nullptr;
}

// The pointer holds until a body is added or removed, as either can move the elements of
// bodyPoses. Null means that the body is not registered.
PhysicsWorldImpl::BodyPose* PhysicsWorldImpl::PoseRecordOf(const Rigidbody2D& rb) {
    auto it = std::find(bodies.begin(), bodies.end(), &rb);
    return it == bodies.end() ? nullptr : &bodyPoses[static_cast<size_t>(it - bodies.begin())];
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorldImpl::Sync(float dt, bool forStep) {
    // No handler may run while the lists below are walked; reports wait for the caller.
    struct Hold {
        bool& flag;
        // The earlier value is put back instead of false, so a Sync inside a longer hold does not
        // end it.
        bool was;
        explicit Hold(bool& f) : flag(f), was(f) { flag = true; }
        ~Hold() { flag = was; }
    } hold(stepping);
    auto& settings = physics_detail::S();
    // Comparing numbers lets each world notice a matrix change by itself, and several changes
    // between two syncs cost one refilter.
    if (matrixSeen != settings.matrixGeneration) {
        matrixSeen = settings.matrixGeneration;
        for (Collider2D* c : colliders)
            if (c->fixture_ != nullptr) c->fixture_->Refilter();
    }
    // Bodies first: collider shapes are measured against their body's pose.
    sceneLeavers.clear();
    for (size_t i = 0; i < bodyEntries.size(); ++i) {
        BodyEntry& e = bodyEntries[i];
        Rigidbody2D* rb = e.rb;
        const GameObject* object = e.object;
        if (object->scene() != &scene) {  // moved to another scene (kept across loads)
            e.ridersHeld = false;
            // Merely noted here: detaching would erase from the list being walked.
            sceneLeavers.push_back(rb);
            continue;
        }
        const Transform& t = object->transform();
        // Moved by code: an unchanged world version holds the pose already compared.
        bool held = t.worldVersion() == e.seenVersion;
        int layer = object->layer();
        // Compared before the stored layer is replaced. The layer counts because a riding collider
        // sits on the body's own object and would need refiltering.
        e.ridersHeld = held && layer == e.layer;
        e.layer = layer;
        if (!held) {
            BodyPose& pose = bodyPoses[i];
            b2Body* body = pose.body;
            WorldPose now = PoseOf(t);
            // A new version does not have to mean a new pose; a changed scale alone leaves the
            // Box2D body untouched.
            if (Moved(now, rb->cachedPos_, rb->cachedRot_)) {
                body->SetTransform(ToB2(now.position), now.rotation * kDeg2Rad);
                rb->cachedPos_ = now.position;
                rb->cachedRot_ = now.rotation;
                WakeAround(body);
            }
            e.seenVersion = t.worldVersion();
            // The transform has changed since WriteBack last wrote it, so the shortcut for unmoved
            // bodies must not apply next time.
            pose.agreed = false;
        }
        if (!forStep) continue;
        bool moves = movesPending && (rb->hasMovePosition_ || rb->hasMoveRotation_);
        if (!moves && !AnyFrozen()) continue;
        b2Body* body = bodyPoses[i].body;
        // WriteBack puts frozen axes back to this position once the solver has run.
        if (bodyPoses[i].frozen != 0) rb->stepStartPos_ = FromB2(body->GetPosition());
        if (!moves) continue;
        // Such a body is not moved by the solver, so the request is dropped instead of waiting for
        // a later step.
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) {
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            continue;
        }
        if (rb->hasMovePosition_) {
            rb->savedVelocity_ = FromB2(body->GetLinearVelocity());
            // The move is made by velocity, so the body meets contacts on its way: from x = 1 to x
            // = 2 in 0.02 seconds takes 50 units per second. WriteBack restores the velocity saved
            // above.
            body->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(body->GetPosition())) / dt));
            body->SetAwake(true);
        }
        if (rb->hasMoveRotation_) {
            rb->savedAngular_ = body->GetAngularVelocity();
            float gap = rb->moveRotation_ * kDeg2Rad - body->GetAngle();
            body->SetAngularVelocity(gap / dt);
            body->SetAwake(true);
        }
    }
    for (Rigidbody2D* rb : sceneLeavers) {
        if (rb->world_ != &self) continue;
        self.DetachBody(*rb);
        if (PhysicsWorld* w = WorldOf(*rb)) w->AttachBody(*rb);
    }
    // A collider riding a body whose hierarchy held is passed over without being looked at.
    colliderScratch.clear();
    for (const ColliderEntry& e : colliderEntries)
        if (e.rides < 0 || !bodyEntries[static_cast<size_t>(e.rides)].ridersHeld) colliderScratch.push_back(e.collider);
    // Walks a copy, because rebuilding and detaching can change colliderEntries. An earlier turn
    // may also have affected a later collider, hence the test that it is still built and still
    // belongs to this world.
    for (Collider2D* c : colliderScratch) {
        if (c->fixture_ == nullptr || c->world_ != &self) continue;
        GameObject* g = c->gameObject();
        if (g->scene() != &scene) {
            self.DetachCollider(*c);
            if (PhysicsWorld* w = WorldOf(*c)) w->AttachCollider(*c);
            continue;
        }
        // The body a collider belongs to changes through the bodies' own hooks or a new parent;
        // its shape and static pose change with its hierarchy.
        bool unchanged = SeenHolds(*c);
        if (!unchanged) {
            Rigidbody2D* want = FindBodyFor(*c);
            if (want != c->attachedTo_) {
                self.RebuildCollider(*c);
                continue;
            }
        }
        int layer = g->layer();
        if (layer != c->cachedLayer_) {
            // Updated along with the refilter, since ShouldCollide decides by the cached layer.
            c->cachedLayer_ = layer;
            c->fixture_->Refilter();
        }
        if (!unchanged && !FollowHierarchy(*c)) continue;  // rebuilt
        // On the same object as a root body, the collider has the body's own transform and layer,
        // so the body's check in the first loop covers both.
        bool rides = c->attachedTo_ != nullptr && c->attachedTo_->gameObject() == g && g->parent() == nullptr;
        if (rides != c->ridesBody_) SetRides(*c, rides ? c->attachedTo_ : nullptr);
    }
}

void PhysicsWorldImpl::SetRides(Collider2D& c, Rigidbody2D* rb) {
    auto it = std::find(colliders.begin(), colliders.end(), &c);
    auto body = rb != nullptr ? std::find(bodies.begin(), bodies.end(), rb) : bodies.end();
    // The flag and the index must agree: the flag is set only when both collider and body are
    // listed, and the index is -1 otherwise.
    c.ridesBody_ = it != colliders.end() && body != bodies.end();
    if (it == colliders.end()) return;
    colliderEntries[static_cast<size_t>(it - colliders.begin())].rides =
        c.ridesBody_ ? static_cast<int>(body - bodies.begin()) : -1;
}

bool PhysicsWorldImpl::FollowHierarchy(Collider2D& c) {
    if (c.ownBody_ != nullptr) {
        WorldPose now = PoseOf(c.transform());
        // Moving a static collider needs no new fixture: its pose cancels out of ShapeMatrix, so
        // its body is simply shifted. A change of scale does show in the matrix and leads to the
        // rebuild below.
        if (Moved(now, c.cachedPos_, c.cachedRot_)) {
            c.ownBody_->SetTransform(ToB2(now.position), now.rotation * kDeg2Rad);
            c.cachedPos_ = now.position;
            c.cachedRot_ = now.rotation;
            WakeAround(c.ownBody_);
        }
    }
    if (!SameMatrix(ShapeMatrix(c, c.attachedTo_), c.cachedShapeMatrix_)) {
        self.RebuildCollider(c);
        // Tells Sync that the rebuild has already renewed the layer and the hierarchy record,
        // leaving nothing more to do for this collider.
        return false;
    }
    RecordSeen(c);
    return true;
}

void PhysicsWorldImpl::RecordSeen(Collider2D& c) {
    // On a root body the local values are recorded, as the world version changes whenever the body
    // moves. Elsewhere the version number is enough. seenByVersion_ tells which of the two records
    // is in use.
    if (LooseRoot(c.attachedTo_)) {
        c.seen_.Record(c.transform(), true);
        c.seenByVersion_ = false;
    } else {
        c.seen_.Forget();
        c.seenVersion_ = c.transform().worldVersion();
        c.seenByVersion_ = true;
    }
}

void PhysicsWorldImpl::WriteBack() {
    kinematicScratch.clear();
    for (size_t i = 0; i < bodyPoses.size(); ++i) {
        BodyPose& e = bodyPoses[i];
        b2Body* body = e.body;
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Rigidbody2D* rb = e.rb;
        // Noted before the shortcut below, because a kinematic body at rest must still take part
        // in ManualTriggerPass.
        if (body->GetType() == b2_kinematicBody) kinematicScratch.push_back(rb);
        int frozen = e.frozen;
        bool moves = movesPending && (rb->hasMovePosition_ || rb->hasMoveRotation_);
        // Writing the same pose again into the same transform would change nothing.
        if (e.agreed && !moves && frozen == 0 && SameBits(body->GetPosition().x, e.writtenPos.x) &&
            SameBits(body->GetPosition().y, e.writtenPos.y) && SameBits(body->GetAngle(), e.writtenAngle))
            continue;
        if (rb->hasMovePosition_) {
            // Contacts or the solver's limits may have left the body short of its target, so it is
            // placed exactly there. The velocity used for the move gives way to the one it had
            // before.
            body->SetTransform(ToB2(rb->movePosition_), body->GetAngle());
            body->SetLinearVelocity(ToB2(rb->savedVelocity_));
            rb->hasMovePosition_ = false;
        }
        if (rb->hasMoveRotation_) {
            body->SetTransform(body->GetPosition(), rb->moveRotation_ * kDeg2Rad);
            body->SetAngularVelocity(rb->savedAngular_);
            rb->hasMoveRotation_ = false;
        }
        if (frozen != 0) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            // Only the frozen axis is undone. If a step starts at (2, 5) and the solver ends at
            // (2.3, 4.9), freezing x gives (2, 4.9) and clears the x velocity.
            if (frozen & kFreezePositionX) {
                p.x = rb->stepStartPos_.x;
                v.x = 0;
            }
            if (frozen & kFreezePositionY) {
                p.y = rb->stepStartPos_.y;
                v.y = 0;
            }
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        Transform& t = rb->gameObject()->transform();
        t.SetPosition(FromB2(body->GetPosition()));
        // With fixed rotation, the transform keeps its own angle and is spared a conversion from
        // radians.
        if (!body->IsFixedRotation()) t.SetRotation(body->GetAngle() * kRad2Deg);
        // Read back from the transform, not from the body, so that the next Sync compares values
        // that went through the same rounding.
        WorldPose now = PoseOf(t);
        rb->cachedPos_ = now.position;
        rb->cachedRot_ = now.rotation;
        // Taken after the writes above; an earlier version number would make Sync treat this write
        // as a move by code.
        bodyEntries[i].seenVersion = t.worldVersion();
        e.agreed = true;
        e.writtenPos = body->GetPosition();
        e.writtenAngle = body->GetAngle();
    }
    movesPending = false;
}

void PhysicsWorldImpl::ManualTriggerPass() {
    // Box2D pairs nothing without a dynamic body; a kinematic body's triggers still have to
    // see static and kinematic colliders (a flying enemy's bullets, an aircraft's hit box).
    // The kinematic bodies are those WriteBack has just gone through, in the same order.
    struct Finder : b2QueryCallback {
        PhysicsWorldImpl* w = nullptr;
        b2Fixture* self = nullptr;
        std::vector<ManualPair>* out = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* ob = other->GetBody();
            // Pairs with a dynamic body are left to Box2D's own contacts, and fixtures of the same
            // body are not paired.
            if (ob == self->GetBody() || ob->GetType() == b2_dynamicBody) return true;
            if (!self->IsSensor() && !other->IsSensor()) return true;
            if (!w->ShouldCollide(self, other)) return true;
            if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(),
                               ob->GetTransform()))
                return true;
            Collider2D* a = ColliderOf(self);
            Collider2D* b = ColliderOf(other);
            // Two kinematic bodies find each other from both sides. Ordering by serial gives both
            // finds the same key, and the sort and unique below keep one of them.
            if (a->serial_ > b->serial_) std::swap(a, b);
            out->push_back({PairKey{a->serial_, b->serial_}, a, b});
            return true;
        }
    } finder;
    finder.w = this;
    finder.out = &manualNow;
    manualNow.clear();
    for (Rigidbody2D* rb : kinematicScratch) {
        b2Body* body = rb->body_;
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            finder.self = f;
            world.QueryAABB(&finder, box);
        }
    }
    auto byKey = [](const ManualPair& x, const ManualPair& y) { return x.key < y.key; };
    auto sameKey = [](const ManualPair& x, const ManualPair& y) { return x.key == y.key; };
    std::sort(manualNow.begin(), manualNow.end(), byKey);
    manualNow.erase(std::unique(manualNow.begin(), manualNow.end(), sameKey), manualNow.end());
    if (manualNow.empty() && manual.empty()) return;
    // Both lists are in key order: the pairs gone, then the pairs new, each in key order.
    std::vector<ManualPair> gone, fresh;
    // Both differences need sorted input. With A and B known before and B and C found now, A is
    // gone, C is fresh and B causes no report.
    std::set_difference(manual.begin(), manual.end(), manualNow.begin(), manualNow.end(), std::back_inserter(gone),
                        byKey);
    std::set_difference(manualNow.begin(), manualNow.end(), manual.begin(), manual.end(), std::back_inserter(fresh),
                        byKey);
    manual.swap(manualNow);
    // DestroyFixture removes a collider's manual pairs, so the colliders named here have not lost
    // their fixtures since the pair was found.
    for (const ManualPair& p : gone) PairChanged(p.a, p.b, kFromManual, false, nullptr);
    for (const ManualPair& p : fresh) PairChanged(p.a, p.b, kFromManual, true, nullptr);
}

// ---- PhysicsWorld --------------------------------------------------------------------------

namespace {
// Never destroyed: scenes (and their worlds) may be torn down by other statics at exit, after
// this list's own destructor would have run.
std::vector<PhysicsWorld*>& LiveWorlds() {
    static auto* worlds = new std::vector<PhysicsWorld*>();
    return *worlds;
}
}  // namespace

PhysicsWorld* ExistingWorldOf(const Scene& scene) {
    for (PhysicsWorld* w : LiveWorlds())
        if (&w->scene() == &scene) return w;
    return nullptr;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<PhysicsWorldImpl>(*this, scene)) {
    LiveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Objects of this scene have left already; what is still bound lives in another scene
    // now (kept across a load) and moves to that scene's world.
    auto& w = *impl_;
    // Set first: from here on no report is delivered and nothing can be attached to this world
    // again.
    w.closing = true;
    w.queue.clear();
    w.deferredEnds.clear();
    // Copies, because Unregister erases from the originals during the loops below.
    auto bodyList = w.bodies;
    auto colliderList = w.colliders;
    // Colliders go before bodies, since DestroyFixture still needs the Box2D body that the fixture
    // sits on.
    for (Collider2D* c : colliderList) {
        w.DestroyFixture(*c);
        w.Unregister(*c);
    }
    for (Rigidbody2D* rb : bodyList) {
        if (rb->body_ != nullptr) w.world.DestroyBody(rb->body_);
        rb->body_ = nullptr;
        w.Unregister(*rb);
    }
    w.pairs.clear();
    w.manual.clear();
    for (Rigidbody2D* rb : bodyList)
        if (rb->isActiveAndEnabled() && rb->gameObject()->scene() != &w.scene)
            if (PhysicsWorld* other = WorldOf(*rb)) other->AttachBody(*rb);
    for (Collider2D* c : colliderList)
        if (c->isActiveAndEnabled() && c->gameObject()->scene() != &w.scene)
            if (PhysicsWorld* other = WorldOf(*c)) other->AttachCollider(*c);
}

Scene& PhysicsWorld::scene() const {
    return impl_->scene;
}
Vector2 PhysicsWorld::gravity() const {
    return FromB2(impl_->world.GetGravity());
}
void PhysicsWorld::SetGravity(Vector2 g) {
    impl_->world.SetGravity(ToB2(g));
    // Box2D does not apply gravity to sleeping bodies, so they would ignore the change until
    // something woke them.
    for (Rigidbody2D* rb : impl_->bodies)
        if (rb->body_ != nullptr) rb->body_->SetAwake(true);
}

void PhysicsWorld::Step(float dt) {
    auto& w = *impl_;
    // A call from inside a running step is ignored, as is a step of no length, by which Sync would
    // have to divide.
    if (dt <= 0 || w.stepping || w.closing) return;
    w.Sync(dt, true);
    w.stepping = true;
    // 8 velocity and 3 position iterations of the solver.
    w.world.Step(dt, 8, 3);
    if (w.forcesApplied) {
        w.world.ClearForces();
        w.forcesApplied = false;
    }
    w.stepping = false;
    // Must precede ManualTriggerPass, which relies on the kinematic bodies gathered here and on
    // the final poses.
    w.WriteBack();
    w.ManualTriggerPass();
    // The step has now found again the contacts that survived a rebuild, so Deliver can tell these
    // ends from real ones.
    for (auto& e : w.deferredEnds) w.queue.push_back(e);
    w.deferredEnds.clear();
    w.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    if (impl_->stepping) return;
    // With forStep false, requested moves are left waiting and the step length of 0 is not divided
    // by.
    impl_->Sync(0, false);
    impl_->Flush();
}

int PhysicsWorld::BodyCount() const {
    return impl_->world.GetBodyCount();
}
int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}

void PhysicsWorld::AttachCollider(Collider2D& c) {
    auto& w = *impl_;
    if (c.fixture_ != nullptr || w.closing) return;
    w.CreateFixture(c, w.FindBodyFor(c));
}

// The collider may be going away, so its exits cannot wait for the next step: ends held back by a
// rebuild are promoted and then delivered with the others.
void PhysicsWorld::DetachCollider(Collider2D& c) {
    auto& w = *impl_;
    w.DestroyFixture(c);
    w.Unregister(c);
    w.PromoteDeferred(c.serial_);
    w.DeliverEndsOf(c.serial_);
    w.Flush();
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
    auto& w = *impl_;
    if (c.fixture_ == nullptr) return;
    // Covers both the removal and the new fixture, so a partner that is still touching hears
    // neither an exit nor an enter.
    DeferScope defer(w);
    w.DestroyFixture(c);
    w.CreateFixture(c, w.FindBodyFor(c));
}

void PhysicsWorld::AttachBody(Rigidbody2D& rb) {
    auto& w = *impl_;
    if (rb.body_ != nullptr || w.closing) return;
    const Transform& t = rb.transform();
    // The angle only has to be finite, while position and velocity must also stay within the
    // coordinate limit.
    if (!Holdable(t.position()) || !Holdable(rb.velocity_) || !std::isfinite(t.rotation()) ||
        !std::isfinite(rb.angularVelocity_)) {
        Log::Error("Physics: the body of '" + rb.gameObject()->name() +
                   "' is not built: its position or speed is not finite or lies beyond " +
                   std::to_string(static_cast<int>(kMaxCoordinate)) + " units");
        return;
    }
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position = ToB2(t.position());
    def.angle = t.rotation() * kDeg2Rad;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    // Unusable settings are replaced instead of refusing the body: damping falls back to 0 and
    // gravity scale to 1.
    def.linearDamping = std::isfinite(rb.drag_) ? std::max(rb.drag_, 0.0f) : 0.0f;
    def.angularDamping = std::isfinite(rb.angularDrag_) ? std::max(rb.angularDrag_, 0.0f) : 0.0f;
    def.gravityScale = std::isfinite(rb.gravityScale_) ? rb.gravityScale_ : 1.0f;
    def.fixedRotation = rb.freezeRotation();
    def.bullet = rb.continuous_;
    def.enabled = rb.simulated_;
    // Set before the colliders are rebuilt below, so CreateFixture finds a body in place and does
    // not call back here.
    rb.body_ = w.world.CreateBody(&def);
    rb.world_ = this;
    rb.cachedPos_ = t.position();
    rb.cachedRot_ = t.rotation();
    // The three lists grow together, giving the body the same index in each.
    w.bodies.push_back(&rb);
    w.bodyEntries.push_back({&rb, rb.gameObject(), t.worldVersion(), rb.gameObject()->layer(), false});
    w.bodyPoses.push_back({rb.body_, &rb, {}, 0, static_cast<int8_t>(rb.constraints_ & kFreezePosition), false});
    if (w.bodyPoses.back().frozen != 0) ++w.frozenBodies;
    // Colliders below that were static or on a farther body now move with this one.
    std::vector<Collider2D*> below;
    rb.gameObject()->GetComponentsInChildren<Collider2D>(below, false);
    for (Collider2D* c : below)
        if (c->fixture_ != nullptr && c->world_ == this && c->attachedTo_ != &rb && w.FindBodyFor(*c) == &rb)
            RebuildCollider(*c);
    // Needed even after the rebuilds, because a body without colliders has not had its mass
    // applied yet.
    w.ApplyMass(rb);
}

void PhysicsWorld::DetachBody(Rigidbody2D& rb) {
    auto& w = *impl_;
    if (rb.body_ == nullptr) {
        w.Unregister(rb);
        return;
    }
    // Saved so that AttachBody can start the body with the same motion, for instance in another
    // scene's world. The component keeps degrees: pi radians per second is stored as 180.
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
    // Gathered first, because the loop that follows can remove entries from the world's collider
    // list.
    std::vector<Collider2D*> attached;
    std::vector<uint64_t> left;
    for (Collider2D* c : w.colliders)
        if (c->attachedTo_ == &rb) attached.push_back(c);
    for (Collider2D* c : attached) {
        if (c->IsAlive() && c->isActiveAndEnabled()) {
            // Still in the world: it falls back to a body further up, or becomes static.
            DeferScope defer(w);
            w.DestroyFixture(*c);
            w.CreateFixture(*c, w.FindBodyFor(*c, &rb));
        } else {
            w.DestroyFixture(*c);
            w.Unregister(*c);
            w.PromoteDeferred(c->serial_);
            left.push_back(c->serial_);
        }
    }
    // The fixtures have been moved or destroyed by now, so no collider is left pointing to one
    // that vanishes with this body.
    w.world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    w.Unregister(rb);
    // Handlers run once the body is fully unregistered, so none of them meets a half-detached one.
    // Serials are used because a handler may destroy a collider whose turn is still to come.
    for (uint64_t serial : left) w.DeliverEndsOf(serial);
    w.Flush();
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (body == nullptr) return;
    if (auto* e = impl_->PoseRecordOf(rb)) {
        auto frozen = static_cast<int8_t>(rb.constraints_ & kFreezePosition);
        // Changes the count only when the body crosses between free and frozen: none to x adds 1,
        // x to both axes adds 0, and back to none subtracts 1.
        impl_->frozenBodies += (frozen != 0) - (e->frozen != 0);
        e->frozen = frozen;
    }
    body->SetLinearDamping(rb.drag_);
    body->SetAngularDamping(rb.angularDrag_);
    body->SetGravityScale(rb.gravityScale_);
    body->SetBullet(rb.continuous_);
    // Box2D recomputes the mass from the shapes when fixed rotation changes, which would lose a
    // mass set by hand; ApplyMass restores it.
    if (body->IsFixedRotation() != rb.freezeRotation()) {
        body->SetFixedRotation(rb.freezeRotation());
        impl_->ApplyMass(rb);
    }
    body->SetAwake(true);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb) {
    auto& w = *impl_;
    b2Body* body = rb.body_;
    if (body == nullptr || body->GetType() == ToB2(rb.type_)) return;
    {
        // Box2D drops the body's contacts; those still touching are found again next step.
        DeferScope defer(w);
        body->SetType(ToB2(rb.type_));
    }
    // SetType also recomputes the mass from the shapes, so a mass set by hand is applied again.
    w.ApplyMass(rb);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    w.WakeAround(body);
}

void PhysicsWorld::BodySimulatedChanged(Rigidbody2D& rb) {
    auto& w = *impl_;
    b2Body* body = rb.body_;
    if (body == nullptr || body->IsEnabled() == rb.simulated_) return;
    if (!rb.simulated_) {
        std::vector<uint64_t> left;
        for (Collider2D* c : w.colliders)
            if (c->attachedTo_ == &rb) {
                // Disabling the body ends Box2D's contacts but not the pairs found by
                // ManualTriggerPass, so those are ended here first.
                w.RemoveManualPairs(*c);
                left.push_back(c->serial_);
            }
        body->SetEnabled(false);
        for (uint64_t serial : left) w.DeliverEndsOf(serial);
        w.Flush();
    } else {
        body->SetEnabled(true);
        // Sleeping neighbours would not notice the body's return, so they are woken for the next
        // step.
        w.WakeAround(body);
    }
}

void PhysicsWorld::BodyMassChanged(Rigidbody2D& rb) {
    impl_->ApplyMass(rb);
}

// Answers from the pair record, so it can be true before the enter has been delivered. Between a
// rebuild and the next step it can be false for a pair whose exit is being held back.
bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    PairKey key = a.serial_ < b.serial_ ? PairKey{a.serial_, b.serial_} : PairKey{b.serial_, a.serial_};
    auto it = impl_->pairs.find(key);
    return it != impl_->pairs.end() && it->second.sources != 0;
}

// Null means that the component has no object or its object has no scene; callers have to test for
// it before attaching.
PhysicsWorld* WorldOf(const Component& component) {
    GameObject* g = component.gameObject();
    if (g == nullptr || g->scene() == nullptr) return nullptr;
    return &g->scene()->Service<PhysicsWorld>();
}

}  // namespace engine
