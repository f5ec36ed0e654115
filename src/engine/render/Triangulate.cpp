/*
 * Cuts one convex corner at a time off a shrinking list of indices and appends each cut as three
 * indices into the caller's points. The sign of the area fixes the order of that list first,
 * because the corner and containment tests hold only for counter-clockwise input.
 */
#include "engine/render/Triangulate.h"

namespace engine {
namespace {
// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn with y up, zero
// when the points are collinear.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}
}  // namespace

void Triangulate(const std::vector<Vector2>& pts, std::vector<int>& out) {
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>((i + 1) % n)];
        // The sum is twice the signed area, of which only the sign matters; the unit square taken
        // counter-clockwise gives 2.
        area += a.x * b.y - b.x * a.y;
    }
    // Work counter-clockwise (positive area) whatever the input winding.
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = area >= 0 ? i : n - 1 - i;

    auto P = [&](int k) { return pts[static_cast<size_t>(idx[static_cast<size_t>(k)])]; };
    int guard = 0;
    // Each pass removes one corner or leaves the loop, so at most n - 3 passes cut anything, below
    // the n * n cap.
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        const int m = static_cast<int>(idx.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int ip = (i + m - 1) % m, in = (i + 1) % m;
            Vector2 a = P(ip), b = P(i), c = P(in);
            if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                if (j == ip || j == i || j == in) continue;
                Vector2 q = P(j);
                // A repeated point at one of the corners would pass the inclusive Inside test and
                // block this ear.
                if (q == a || q == b || q == c) continue;
                if (Inside(q, a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(),
                       {idx[static_cast<size_t>(ip)], idx[static_cast<size_t>(i)], idx[static_cast<size_t>(in)]});
            // The positions i and m are stale after this, so the scan restarts from the front.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    // What is left (a triangle, or a degenerate rest) is fanned.
    for (size_t k = 1; k + 1 < idx.size(); ++k) out.insert(out.end(), {idx[0], idx[k], idx[k + 1]});
}

}  // namespace engine
