#include "Infrastructure/UI/Roadmap/RoadmapTemplates.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"
#include "Mechanics/Roadmap/RoadmapChapter.h"

#include <string>

namespace Infrastructure {

using namespace Engine;

namespace {

constexpr float Spacing = 250.0f;  // between points along the road
constexpr float PointSize = 170.0f;
constexpr Rgba RoadDot = Rgba::FromHex(0xFFF6E5, 0.75f);

Image& Circle(SceneNode& parent, std::string name, float inset, const Rgba& colour, float dy = 0.0f) {
    RectTransform& rect = UIStyle::Stretch(parent, std::move(name), inset);
    rect.SetAnchoredPosition({0.0f, dy});
    Image& image = rect.Node().AddComponent<Image>();
    image.Color = colour;
    image.SetSprite(Sprite::Circle());
    image.RaycastTarget = false;
    return image;
}

// A disc with a darker lip under it, as the game's round buttons look.
SceneNode& Panel(SceneNode& point, std::string name, const Rgba& face, const Rgba& lip, float inset = 0.0f) {
    RectTransform& panel = UIStyle::Stretch(point, std::move(name));
    Circle(panel.Node(), "Lip", inset, lip, 8.0f);
    Circle(panel.Node(), "Face", inset, face);
    Circle(panel.Node(), "Shine", inset + 30.0f, Rgba::FromHex(0xFFFFFF, 0.12f), -14.0f);
    return panel.Node();
}

Mechanics::LevelPoint& AddPoint(SceneNode& chapter, int index, glm::vec2 at) {
    RectTransform& root =
        UIStyle::Place(chapter, "LevelPoint" + std::to_string(index + 1), {at.x, 1.0f}, {PointSize, PointSize}, {0.0f, -at.y});
    // The ring that only the selected point wears, under its face.
    SceneNode& selected = Panel(root.Node(), "SelectedPanel", UIStyle::Primary, UIStyle::PrimaryDark);
    Circle(selected, "Ring", -22.0f, Rgba::FromHex(0xFFFFFF, 0.35f)).Node().SetAsFirstSibling();
    SceneNode& closed = Panel(root.Node(), "ClosedPanel", Rgba::FromHex(0x8C96A8), Rgba::FromHex(0x5A6272), 10.0f);
    SceneNode& complete = Panel(root.Node(), "ActivePanel", UIStyle::Gold, Rgba::FromHex(0xC98A12));
    Text& number = UIWidgets::AddLabel(root.Node(), "LevelNumber", "", {0.5f, 0.5f}, {PointSize, PointSize * 0.6f}, UIStyle::HeadingSize,
                                       UIStyle::Light, true);

    Image& hit = root.Node().AddComponent<Image>();
    hit.Color = Rgba::FromHex(0x000000, 0.0f);
    hit.SetSprite(Sprite::Circle());
    Button& engineButton = root.Node().AddComponent<Button>();
    engineButton.TargetGraphic = hit;
    auto& click = root.Node().AddComponent<UIButton>();
    click.button = engineButton;

    auto& view = root.Node().AddComponent<Mechanics::LevelPointView>();
    view.closedPanel = closed;
    view.activePanel = complete;
    view.selectedPanel = selected;
    view.levelNumberText = number;
    auto& point = root.Node().AddComponent<Mechanics::LevelPoint>();
    point.view = view;
    point.clickButton = click;
    return point;
}

// Dots along the road from one point to the next (x a fraction of the width, y down from the top).
void AddRoad(SceneNode& chapter, glm::vec2 from, glm::vec2 to) {
    constexpr int Dots = 4;
    for (int i = 1; i <= Dots; ++i) {
        const float t = static_cast<float>(i) / (Dots + 1);
        const glm::vec2 p = from + (to - from) * t;
        RectTransform& dot = UIStyle::Place(chapter, "Road", {p.x, 0.0f}, {22.0f, 22.0f}, {0.0f, p.y});
        Image& image = dot.Node().AddComponent<Image>();
        image.Color = RoadDot;
        image.SetSprite(Sprite::Circle());
        image.RaycastTarget = false;
    }
}

// A chapter whose points zig-zag at these fractions of the width, from the bottom up; the road
// enters and leaves at the middle, so chapters join in any order.
Prefab RegisterChapter(const std::string& path, std::vector<float> across) {
    return Runtime::Current().Prefabs().Register(path, [across = std::move(across)](SceneNode& root) {
        const float height = Spacing * static_cast<float>(across.size());
        RectTransform& rect = RectOf(root);
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, height});
        auto& chapter = root.AddComponent<Mechanics::RoadmapChapter>();
        glm::vec2 previous{0.5f, height};  // the foot of the chapter
        std::vector<glm::vec2> spots;
        for (std::size_t i = 0; i < across.size(); ++i) spots.push_back({across[i], height - Spacing * (static_cast<float>(i) + 0.5f)});
        for (const glm::vec2& spot : spots) {
            AddRoad(root, previous, spot);
            previous = spot;
        }
        AddRoad(root, previous, {0.5f, 0.0f});
        for (std::size_t i = 0; i < spots.size(); ++i) {
            // The points' own anchors carry x; y is measured down from the top.
            auto& point = AddPoint(root, static_cast<int>(i), {spots[i].x, 0.0f});
            auto& pointRect = *point.Node().GetComponent<RectTransform>();
            pointRect.SetAnchors({spots[i].x, 0.0f}, {spots[i].x, 0.0f});
            pointRect.SetAnchoredPosition({0.0f, spots[i].y});
            chapter.levelPoints.emplace_back(point);
        }
    });
}

}  // namespace

RoadmapTemplates RoadmapTemplates::Register() {
    RoadmapTemplates templates;
    templates.Opening = RegisterChapter("Roadmap/OpeningChapter", {0.5f, 0.72f, 0.5f, 0.28f, 0.5f});
    templates.Looped = {RegisterChapter("Roadmap/ChapterRight", {0.74f, 0.56f, 0.3f, 0.5f}),
                        RegisterChapter("Roadmap/ChapterLeft", {0.26f, 0.44f, 0.7f, 0.5f})};
    return templates;
}

}  // namespace Infrastructure
