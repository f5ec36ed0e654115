/*
 * Orders a screen's rects into rows and picks where focus moves next, working on plain indices
 * into the caller's vector and keeping no state between calls. ReadingOrder is the base: stepping
 * and succession walk its result, and the directional search visits candidates in that order so
 * ties fall to the earlier one. Each call sorts afresh, so an index means something only for the
 * same unchanged vector.
 */
#include "engine/ui/FocusRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::ui {

namespace {
Vector2 CentreOf(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}
}  // namespace

std::vector<int> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<int> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
        float ya = CentreOf(rects[a]).y, yb = CentreOf(rects[b]).y;
        return ya != yb ? ya < yb : CentreOf(rects[a]).x < CentreOf(rects[b]).x;
    });
    // Sorted by centre height, a row is a run of widgets whose centres lie within the span of
    // the run's first one; inside a row, left to right.
    std::vector<int> order = std::move(byTop);
    // `sameRowEnd` is also where the next row begins. The search starts at `it + 1`, so each pass
    // takes at least one rect and the loop ends.
    auto sameRowEnd = order.begin();
    for (auto it = order.begin(); it != order.end(); it = sameRowEnd) {
        const Rect& head = rects[*it];
        sameRowEnd = std::find_if(it + 1, order.end(), [&](int k) {
            float cy = CentreOf(rects[k]).y;
            // Only the head's span counts, so rows don't chain downwards: with a head at y 0,
            // height 40, a centre at 38 joins it and one at 45 opens a new row, even if it lies
            // within the span of the rect at 38.
            return !(cy >= head.y && cy <= head.y + head.h);
        });
        std::stable_sort(it, sameRowEnd, [&](int a, int b) { return CentreOf(rects[a]).x < CentreOf(rects[b]).x; });
    }
    return order;
}

int StepInReadingOrder(const std::vector<Rect>& rects, int from, int step) {
    if (rects.empty()) return -1;
    std::vector<int> order = ReadingOrder(rects);
    const int n = static_cast<int>(order.size());
    auto at = std::find(order.begin(), order.end(), from);
    // With an unknown `from`, the size of the step is ignored: zero or more gives the first, a
    // negative step the last.
    if (at == order.end()) return order[step >= 0 ? 0 : n - 1];
    int pos = static_cast<int>(at - order.begin());
    // `%` keeps the sign of a negative number, hence the added `n`: position 0, step -1, n 5 gives
    // (-1 + 5) % 5 = 4, the last.
    return order[((pos + step) % n + n) % n];
}

int NearestInDirection(const std::vector<Rect>& rects, const Rect& from, FocusDirection direction) {
    const Vector2 c = CentreOf(from);
    const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    std::vector<int> order = ReadingOrder(rects);
    int best = -1;
    bool bestInBeam = false;
    float bestScore = 0;
    for (int i : order) {
        const Rect& r = rects[i];
        Vector2 d = CentreOf(r) - c;
        float along = 0, gap = 0;
        switch (direction) {
            case FocusDirection::Up:
                along = -d.y, gap = from.y - (r.y + r.h);
                break;
            case FocusDirection::Down:
                along = d.y, gap = r.y - (from.y + from.h);
                break;
            case FocusDirection::Left:
                along = -d.x, gap = from.x - (r.x + r.w);
                break;
            case FocusDirection::Right:
                along = d.x, gap = r.x - (from.x + from.w);
                break;
        }
        // Also drops `from` itself when it is in the list, as its distance is 0.
        if (along < 0.5f) continue;
        float across = std::fabs(vertical ? d.x : d.y);
        // In the beam: the rect overlaps `from` across the direction.
        bool inBeam =
            vertical ? (r.x < from.x + from.w && from.x < r.x + r.w) : (r.y < from.y + from.h && from.y < r.y + r.h);
        // The two scores are on different scales and are never compared with each other. Going
        // right from {0,0,100,40}, a rect at {400,10,100,40} is in the beam with 300 + 10/1000,
        // and one at {120,60,100,40} is outside it with 120 + 2*60 = 240; the first still wins.
        float score = inBeam ? std::max(gap, 0.0f) + across / 1000 : along + 2 * across;
        // The strict `<` keeps the earlier rect in reading order on equal scores.
        bool better = best < 0 || (inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore);
        if (better) best = i, bestInBeam = inBeam, bestScore = score;
    }
    return best;
}

int SuccessorOf(const std::vector<Rect>& rects, const Rect& gone) {
    if (rects.empty()) return -1;
    std::vector<Rect> with = rects;
    // Appended last, so the indices of `rects` stay valid in `with` and the answer needs no
    // translation.
    with.push_back(gone);
    const int ghost = static_cast<int>(rects.size());
    int next = StepInReadingOrder(with, ghost, 1);
    return next == ghost ? -1 : next;
}

}  // namespace engine::ui
