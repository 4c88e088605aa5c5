#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "game/core/math/FloatRange.h"
#include "game/match/shooting/ksTargetHole.h"

#include <memory>
#include <string>
#include <vector>

class Material;
class Renderer;
class SceneObject;

// A target on the range: its face and scoring mask, its zones and score ranges, and the
// bullet holes it has taken. The match fills it from the target catalogue after spawning it.
class ksTargetObject : public Component
{
public:
    KS_CLONEABLE(ksTargetObject)

    static constexpr float s_HoleOffset = -0.1f; // local z of the holes plane, in front of the face

    // Template of the bullet-hole object (scene configuration); without one a bare object is used.
    WeakRef<SceneObject> m_HoleTemplate;

    void SetId(std::string i_Id) { m_Id = std::move(i_Id); }
    void SetReferenceDistance(float i_Distance) { m_ReferenceDistance = i_Distance; }
    void SetAppliedScale(float i_Scale) { m_AppliedScale = i_Scale; }
    void SetDecimalPoints(int i_DecimalPoints) { m_DecimalPoints = i_DecimalPoints; }
    void SetMask(std::shared_ptr<Texture> i_Mask) { m_Mask = std::move(i_Mask); }
    void SetHitSfx(std::shared_ptr<AudioClip> i_Clip) { m_HitSfx = std::move(i_Clip); }
    // Shows the picture on the target's own material and makes the whole-picture sprite; a
    // missing picture keeps the previous sprite.
    void SetTexture(std::shared_ptr<Texture> i_Texture);
    // n <= 0 keeps the previous ranges.
    void SetNumRanges(int i_Count);
    // Only for 0 <= index < number of ranges.
    void SetRange(int i_Index, float i_Min, float i_Max, std::string i_Key);
    // n <= 0 keeps the previous zones.
    void SetNumZones(int i_Count);
    void SetZone(int i_Index, Color i_Color, int i_Points);

    const std::string& id() const { return m_Id; }
    float referenceDistance() const { return m_ReferenceDistance; }
    float appliedScale() const { return m_AppliedScale; }
    const std::vector<Color>& colors() const { return m_Colors; }
    const std::vector<int>& scoreLevels() const { return m_ScoreLevels; }
    int decimalPoints() const { return m_DecimalPoints; }
    const std::shared_ptr<Texture>& assignedTexture() const { return m_Texture; }
    const std::shared_ptr<Texture>& assignedMask() const { return m_Mask; }
    const std::shared_ptr<Sprite>& assignedSprite() const { return m_Sprite; }
    const std::shared_ptr<AudioClip>& hitSfx() const { return m_HitSfx; }
    // The mask's width in pixels; 0 without a mask.
    int referenceSize() const { return m_Mask ? m_Mask->width() : 0; }
    // The largest zone points; 0 without zones.
    int maxScore() const;

    // The first range holding the score (both ends included); -1 when none.
    int GetRangeIndex(float i_Score) const;
    // "" outside 0 .. number of ranges - 1.
    std::string GetRangeKey(int i_Index) const;
    std::string GetRangeKey(float i_Score) const { return GetRangeKey(GetRangeIndex(i_Score)); }

    // The mask's pixel under the texture coordinates (rows from the bottom) and, in
    // o_PixelCoords, the point in mask pixels. Without a mask: (0, 0) and a transparent
    // colour, so the bullet passes as if nothing were painted there.
    Color GetMaskColor(float i_U, float i_V, Vector2& o_PixelCoords) const;

    // A hole at the world point, lying on the holes plane.
    void AddHole(Vector3 i_WorldPoint);
    // Destroys every hole.
    void Clear();
    void PlaySfx() const;

    const std::vector<WeakRef<ksTargetHole>>& holes() const { return m_Holes; }
    SceneObject* holesRoot() const { return m_HolesRoot.Get(); }
    Material* material() const { return m_Material; }

protected:
    void Awake() override;

private:
    std::string m_Id;
    float m_ReferenceDistance = 0.0f;
    float m_AppliedScale = 1.0f;
    int m_NumRanges = 0;
    std::vector<FloatRange> m_Ranges;
    std::vector<std::string> m_RangeKeys;
    int m_NumZones = 0;
    std::vector<Color> m_Colors;
    std::vector<int> m_ScoreLevels;
    int m_DecimalPoints = 0;
    std::shared_ptr<Texture> m_Texture;
    std::shared_ptr<Texture> m_Mask;
    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<AudioClip> m_HitSfx;
    WeakRef<Renderer> m_Renderer;
    Material* m_Material = nullptr; // the renderer's own instance, owned by the renderer
    WeakRef<SceneObject> m_HolesRoot;
    std::vector<WeakRef<ksTargetHole>> m_Holes;
};
