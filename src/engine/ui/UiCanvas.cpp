#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonUtil.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

namespace {
std::vector<UiCanvas*>& Canvases() {
    static std::vector<UiCanvas*> list;
    return list;
}
// Which canvas caught each pointer's press.
std::map<int, Handle<UiCanvas>>& Owners() {
    static std::map<int, Handle<UiCanvas>> owners;
    return owners;
}
}  // namespace

UiCanvas::UiCanvas() : root_(std::make_unique<Widget>("Canvas")), router_(*root_) {
    root_->Stretch();
    root_->SetRootBounds({0, 0, size_.x, size_.y});
}

UiCanvas::~UiCanvas() {
    auto& l = Canvases();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    DrawRegistry::Remove(this);
}

Widget* UiCanvas::AddScreen(std::unique_ptr<Widget> screen) {
    return root_->AddChild(std::move(screen));
}

Widget* UiCanvas::LoadScreen(std::string_view resourcePath) {
    auto screen = ScreenLoader::Load(resourcePath);
    return screen ? AddScreen(std::move(screen)) : nullptr;
}

std::unique_ptr<Widget> UiCanvas::RemoveScreen(Widget* screen) {
    return root_->RemoveChild(screen);
}

void UiCanvas::SetSize(Vector2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    size_ = size;
    root_->SetRootBounds({0, 0, size.x, size.y});
}

void UiCanvas::SetScreenTransform(float scale, Vector2 offset) {
    if (!(scale > 0)) return;
    scale_ = scale;
    offset_ = offset;
}

void UiCanvas::FitTo(Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return;
    float s = std::min(screen.x / size_.x, screen.y / size_.y);
    SetScreenTransform(s, {(screen.x - size_.x * s) / 2, (screen.y - size_.y * s) / 2});
}

Vector2 UiCanvas::ToCanvas(Vector2 screen) const {
    return (screen - offset_) / scale_;
}

bool UiCanvas::PointerDown(Vector2 screen, int id) {
    return router_.PointerDown(ToCanvas(screen), id);
}
bool UiCanvas::PointerMove(Vector2 screen, int id) {
    return router_.PointerMove(ToCanvas(screen), id);
}
bool UiCanvas::PointerUp(Vector2 screen, int id) {
    return router_.PointerUp(ToCanvas(screen), id);
}

bool UiCanvas::RoutePointerDown(Vector2 screen, int id) {
    std::vector<Handle<UiCanvas>> order;
    for (UiCanvas* c : Canvases()) order.emplace_back(c);
    std::stable_sort(order.begin(), order.end(), [](const Handle<UiCanvas>& a, const Handle<UiCanvas>& b) {
        return a->sortingOrder > b->sortingOrder;
    });
    Owners().erase(id);
    for (auto& h : order) {
        UiCanvas* c = h.Get();
        if (c == nullptr || !c->Visible()) continue;
        if (c->router_.Catches(c->ToCanvas(screen))) {
            Owners()[id] = h;
            return c->PointerDown(screen, id);
        }
        // Not caught here: a tap elsewhere still ends typing in this canvas.
        c->router_.SetFocus(nullptr);
    }
    return false;
}

bool UiCanvas::RoutePointerMove(Vector2 screen, int id) {
    auto it = Owners().find(id);
    if (it != Owners().end()) {
        if (UiCanvas* c = it->second.Get()) return c->PointerMove(screen, id);
        Owners().erase(it);
    }
    bool caught = false;
    for (UiCanvas* c : std::vector<UiCanvas*>(Canvases()))
        if (c->Visible()) caught = c->PointerMove(screen, id) || caught;
    return caught;
}

bool UiCanvas::RoutePointerUp(Vector2 screen, int id) {
    auto it = Owners().find(id);
    if (it == Owners().end()) return false;
    Handle<UiCanvas> h = it->second;
    Owners().erase(it);
    UiCanvas* c = h.Get();
    return c != nullptr && c->Visible() && c->PointerUp(screen, id);
}

void UiCanvas::RouteTypeText(std::string_view utf8) {
    for (UiCanvas* c : std::vector<UiCanvas*>(Canvases())) c->TypeText(utf8);
}
void UiCanvas::RouteBackspace() {
    for (UiCanvas* c : std::vector<UiCanvas*>(Canvases())) c->Backspace();
}
void UiCanvas::RouteSubmit() {
    for (UiCanvas* c : std::vector<UiCanvas*>(Canvases())) c->Submit();
}

bool UiCanvas::Visible() const {
    return isActiveAndEnabled();
}

void UiCanvas::Draw(Renderer& renderer, const Camera&) {
    DrawTo(renderer);
}

void UiCanvas::DrawTo(Renderer& renderer) {
    UiPainter painter(renderer, scale_, offset_);
    root_->Draw(painter);
}

void UiCanvas::OnEnable() {
    auto& l = Canvases();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
    DrawRegistry::Add(this);
}

void UiCanvas::OnDisable() {
    auto& l = Canvases();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    DrawRegistry::Remove(this);
    // Nothing may stay held while the canvas is away (a fire button would keep firing).
    router_.CancelAll();
}

void UiCanvas::OnDestroy() {
    OnDisable();
}

void UiCanvas::Update() {
    root_->Tick(Time::unscaledDeltaTime());
}

void UiCanvas::Configure(const Json& fields) {
    // Wrong shapes throw, and the template loader names the file and the field.
    if (fields.contains("size")) SetSize(ReadVector2(fields.at("size")));
    sortingOrder = Read<int>(fields, "sortingOrder", sortingOrder);
    if (auto it = fields.find("screens"); it != fields.end())
        for (const auto& s : *it) LoadScreen(s.get<std::string>());
}

void RegisterUiComponents() {
    if (!ComponentRegistry::Has("UiCanvas")) ComponentRegistry::Register<UiCanvas>("UiCanvas");
}

}  // namespace engine::ui
