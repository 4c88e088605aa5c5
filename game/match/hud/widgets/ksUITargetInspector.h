#pragma once
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/UITexture.h"
#include "game/match/hud/widgets/ksUITargetHole.h"

#include <memory>
#include <vector>

// A close view of the target face with the holes shot into it. Holes are placed by the
// pixel coordinates of the target's mask: the mask's width spans the face, rows count from
// the bottom.
class ksUITargetInspector : public Component
{
public:
    static constexpr int s_Sprite_DefaultWidth = 512;
    static constexpr int s_Sprite_DefaultHeight = 512;
    static constexpr float s_Reference_TexSize = 1024.0f;
    static constexpr float s_Reference_PicSize = 256.0f;

    WeakRef<UITexture> m_Target;
    WeakRef<SceneObject> m_Anchor;
    WeakRef<ksUITargetHole> m_HoleTemplate;
    int m_ReferenceSize = 768;

    // Another face clears the holes first; the same face keeps them.
    void SetSprite(std::shared_ptr<Sprite> i_Sprite);
    void SetReferenceSize(int i_Pixels) { m_ReferenceSize = i_Pixels; }
    // Moves the anchor so that the mask point lies at the inspector's centre.
    void SetCenter(float i_X, float i_Y);
    void AddHole(float i_X, float i_Y, bool i_Animate);
    void Clear();

    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    size_t holeCount() const { return m_Holes.size(); }
    // Position of a mask point relative to the anchor.
    Vector3 HolePosition(float i_X, float i_Y) const;

private:
    // Without a reference size the mapping has no scale; positions are left as they were.
    bool HasScale() const { return m_ReferenceSize > 0; }

    std::shared_ptr<Sprite> m_Sprite;
    std::vector<WeakRef<ksUITargetHole>> m_Holes;
};
