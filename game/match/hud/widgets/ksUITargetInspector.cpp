/*
 * Maps mask pixels to positions on the target face, places holes there and shifts the anchor to
 * centre a point. Holes are children of the anchor, so they move with SetCenter. The reference
 * size is read when a position is computed, so changing it later doesn't move existing holes.
 */
#include "game/match/hud/widgets/ksUITargetInspector.h"

#include "engine/scene/SceneObject.h"

void ksUITargetInspector::SetSprite(std::shared_ptr<Sprite> i_Sprite)
{
    if (i_Sprite != m_Sprite)
        Clear();
    m_Sprite = std::move(i_Sprite);
    if (UITexture* face = m_Target.Get())
    {
        face->mainTexture = m_Sprite ? m_Sprite->texture() : nullptr;
        face->SetDimensions(s_Sprite_DefaultWidth, s_Sprite_DefaultHeight);
    }
}

Vector3 ksUITargetInspector::HolePosition(float i_X, float i_Y) const
{
    // The mask's width becomes 512 units centred on 0. With a size of 768 the scale is 1024 / 768
    // * 0.5 = 0.667, so pixel 0 gives -256, 384 gives 0 and 768 gives 256.
    const float scale = s_Reference_TexSize / static_cast<float>(m_ReferenceSize) * 0.5f;
    return {i_X * scale - s_Reference_PicSize, i_Y * scale - s_Reference_PicSize, 0.0f};
}

void ksUITargetInspector::SetCenter(float i_X, float i_Y)
{
    SceneObject* anchor = m_Anchor.Get();
    if (!anchor || !HasScale())
        return;
    const Vector3 hole = HolePosition(i_X, i_Y);
    // Opposite sign: pixel 576 maps to 128, and an anchor at -128 brings it to 0.
    anchor->transform().localPosition = {-hole.x, -hole.y, 0.0f};
}

void ksUITargetInspector::AddHole(float i_X, float i_Y, bool i_Animate)
{
    SceneObject* anchor = m_Anchor.Get();
    const ksUITargetHole* holeTemplate = m_HoleTemplate.Get();
    if (!anchor || !holeTemplate || !HasScale())
        return;
    SceneObject* object = SceneObject::Instantiate(*holeTemplate->gameObject(), nullptr);
    object->SetParent(anchor, false);
    object->SetName("Hole");
    object->transform().localPosition = HolePosition(i_X, i_Y);
    object->transform().localRotation = Quaternion::identity();
    object->transform().localScale = Vector3::one();
    // Active before the animation, because the hole's OnEnable hides the sparks.
    object->SetActive(true);
    ksUITargetHole* hole = object->GetComponent<ksUITargetHole>();
    if (!hole)
        return;
    if (i_Animate)
        hole->PlayAnimation();
    else
        hole->SetSparksVisible(false);
    m_Holes.push_back(hole);
}

void ksUITargetInspector::Clear()
{
    for (const WeakRef<ksUITargetHole>& hole : m_Holes)
        if (ksUITargetHole* h = hole.Get())
            Object::Destroy(h->gameObject());
    m_Holes.clear();
}
