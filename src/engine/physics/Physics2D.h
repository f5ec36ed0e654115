#pragma once
// Physics settings and queries. Queries run against the active scene's world; the collision
// matrix and the query settings are shared by every world.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    // Everything but the "Ignore Raycast" layer (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = 1e30f;

    // The collision matrix (symmetric): layers that ignore each other make no contacts.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Mask of the layers `layer` collides with.
    static int GetLayerCollisionMask(int layer);

    // Whether queries see triggers (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether a cast that starts inside a collider hits it at distance 0 (default true).
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool hit);
    // Whether contact reports also reach components whose `enabled` flag is off (default
    // true: a stunned unit with its behaviour disabled still hears its sensors).
    static bool reportsToDisabledComponents();
    static void SetReportsToDisabledComponents(bool report);
    // Restores every setting and the matrix to their defaults (tests).
    static void ResetSettings();

    // The active scene's gravity.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    static void SyncTransforms();

    // First hit along the ray, or an empty hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    // Every hit along the ray, nearest first, into the caller's buffer; answers how many were
    // written (at most `capacity`).
    static int RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D* buffer,
                          int capacity);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, RaycastHit2D* buffer, int capacity,
                               float distance = kInfinity, int layerMask = kDefaultRaycastLayers) {
        return RaycastAll(origin, direction, distance, layerMask, buffer, capacity);
    }
    // The same between two points.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = kDefaultRaycastLayers);
    static int LinecastAll(Vector2 start, Vector2 end, int layerMask, RaycastHit2D* buffer, int capacity);

    // Colliders overlapping a circle, a box or a point.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kDefaultRaycastLayers);
    static int OverlapCircleAll(Vector2 point, float radius, int layerMask, Collider2D** buffer, int capacity);
    static int OverlapCircleNonAlloc(Vector2 point, float radius, Collider2D** buffer, int capacity,
                                     int layerMask = kDefaultRaycastLayers) {
        return OverlapCircleAll(point, radius, layerMask, buffer, capacity);
    }
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = kDefaultRaycastLayers);
    static int OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask, Collider2D** buffer,
                             int capacity);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
