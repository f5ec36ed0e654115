/*
 * Forwards static physics calls to the active scene's world and keeps the settings that worlds
 * share. The collision matrix, the query switches and the report switch live in one Settings
 * object. Changes to the matrix raise a generation number, which a world compares in its next Sync
 * to know that its contacts need filtering again.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace physics_detail {
// A function-local static is built on first use, so code running during static initialisation can
// call this too.
Settings& S() {
    static Settings s;
    return s;
}
}  // namespace physics_detail

namespace {
using physics_detail::S;
// Layers index 32 rows and are used as shift counts on 32-bit masks, so anything outside 0 to 31
// must be turned away first.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}
PhysicsWorld& Active() {
    return SceneManager::ActiveScene().Service<PhysicsWorld>();
}
}  // namespace

// Both rows are written because LayersCollide reads the row of its first layer alone. For layers 3
// and 5, bit 5 of row 3 and bit 3 of row 5 change together.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto& m = S().masks;
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    ++S().matrixGeneration;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return ((S().masks[a] >> b) & 1u) == 0;
}

// A layer that collides with everything has 32 set bits, which reads as -1 once cast to int.
int Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? static_cast<int>(S().masks[layer]) : 0;
}

bool Physics2D::queriesHitTriggers() {
    return S().hitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    S().hitTriggers = hit;
}
bool Physics2D::queriesStartInColliders() {
    return S().startInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool hit) {
    S().startInColliders = hit;
}
bool Physics2D::reportsToDisabledComponents() {
    return S().reportsToDisabled;
}
void Physics2D::SetReportsToDisabledComponents(bool report) {
    S().reportsToDisabled = report;
}

// The generation must move on, not fall back to its initial 1, or a world that had already seen 1
// would miss the reset.
void Physics2D::ResetSettings() {
    uint64_t generation = S().matrixGeneration;
    S() = physics_detail::Settings{};
    S().matrixGeneration = generation + 1;
}

Vector2 Physics2D::gravity() {
    return Active().gravity();
}
void Physics2D::SetGravity(Vector2 g) {
    Active().SetGravity(g);
}
void Physics2D::SyncTransforms() {
    Active().SyncTransforms();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Active().Raycast(origin, direction, distance, layerMask);
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D* buffer,
                          int capacity) {
    return Active().RaycastAll(origin, direction, distance, layerMask, buffer, capacity);
}

// Cast normalises the direction, so the length is passed separately: (0, 0) to (3, 4) casts 5
// units. Equal points give a zero direction and no hit.
RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    return Active().Raycast(start, end - start, Vector2::Distance(start, end), layerMask);
}

int Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask, RaycastHit2D* buffer, int capacity) {
    return Active().RaycastAll(start, end - start, Vector2::Distance(start, end), layerMask, buffer, capacity);
}

// With room for one result, this answers the overlapping collider with the lowest serial, not the
// nearest.
Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    Collider2D* found = nullptr;
    return Active().OverlapCircleAll(point, radius, layerMask, &found, 1) > 0 ? found : nullptr;
}

int Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask, Collider2D** buffer, int capacity) {
    return Active().OverlapCircleAll(point, radius, layerMask, buffer, capacity);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    Collider2D* found = nullptr;
    return Active().OverlapBoxAll(point, size, angle, layerMask, &found, 1) > 0 ? found : nullptr;
}

int Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask, Collider2D** buffer,
                             int capacity) {
    return Active().OverlapBoxAll(point, size, angle, layerMask, buffer, capacity);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* found = nullptr;
    return Active().OverlapPointAll(point, layerMask, &found, 1) > 0 ? found : nullptr;
}

}  // namespace engine
