#pragma once
// A polyline through its positions (beams, lightning bolts): width per point, or interpolated
// from startWidth to endWidth; colour from startColor to endColor along the line.
#include <string_view>
#include <vector>

#include "engine/render/DrawableComponent.h"

namespace engine {

class LineRenderer : public DrawableComponent {
public:
    // World positions, or local to the object's transform when useWorldSpace is false.
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::White(), endColor = Color::White();
    bool loop = false;  // joins the last point back to the first

    void SetPositionCount(int count);
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPosition(int index, Vector2 p);
    Vector2 GetPosition(int index) const;
    void SetPositions(std::vector<Vector2> points);
    const std::vector<Vector2>& positions() const { return positions_; }
    // Widths per point; empty (the default) interpolates startWidth..endWidth.
    void SetWidths(std::vector<float> widths) { widths_ = std::move(widths); }
    float WidthAt(int index) const;
    Color ColorAt(float t) const;

    // The outline quads in world space: two points per position (left then right side), with
    // mitred joints so segments meet without gaps.
    void BuildStrip(std::vector<Vector2>& left, std::vector<Vector2>& right) const;

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool Visible() const override;
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "LineRenderer"; }

private:
    Vector2 WorldPoint(int index) const;
    std::vector<Vector2> positions_;
    std::vector<float> widths_;
};

}  // namespace engine
