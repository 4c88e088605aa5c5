#include "game/match/shooting/ksTargetObject.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/audio/SfxPlayer.h"

#include <algorithm>
#include <cmath>

void ksTargetObject::Awake()
{
    if (Renderer* renderer = GetComponent<Renderer>())
    {
        m_Renderer = renderer;
        m_Material = renderer->instanceMaterial();
        // A copy of the inactive template wakes only when it is shown, after the range gave it
        // its face: the picture goes onto the material it gets now.
        if (m_Texture)
            m_Material->SetMainTexture({m_Texture.get(), nullptr});
    }
    // A copy of a target that had already been set up brings its holes plane along; the
    // holes on it are the original's, so the list starts empty.
    m_Holes.clear();
    Transform* existing = transform().Find("Holes");
    SceneObject* holes = existing ? &existing->gameObject() : SceneObject::Create("Holes", gameObject());
    holes->transform().localPosition = {0.0f, 0.0f, s_HoleOffset};
    holes->transform().localRotation = Quaternion::identity();
    m_HolesRoot = holes;
}

void ksTargetObject::SetTexture(std::shared_ptr<Texture> i_Texture)
{
    m_Texture = i_Texture;
    if (m_Material)
        m_Material->SetMainTexture({m_Texture.get(), nullptr});
    if (m_Texture)
        m_Sprite = Sprite::Create(m_Texture, {0.0f, 0.0f, static_cast<float>(m_Texture->width()), static_cast<float>(m_Texture->height())},
                                  {0.5f, 0.5f});
}

void ksTargetObject::SetNumRanges(int i_Count)
{
    m_NumRanges = i_Count;
    if (i_Count <= 0)
        return;
    m_Ranges.assign(static_cast<size_t>(i_Count), FloatRange());
    m_RangeKeys.assign(static_cast<size_t>(i_Count), std::string());
}

void ksTargetObject::SetRange(int i_Index, float i_Min, float i_Max, std::string i_Key)
{
    // The arrays may be shorter than the count after a count of 0 or less kept old ones.
    if (i_Index < 0 || i_Index >= m_NumRanges || static_cast<size_t>(i_Index) >= m_Ranges.size())
        return;
    m_Ranges[static_cast<size_t>(i_Index)] = FloatRange(i_Min, i_Max);
    m_RangeKeys[static_cast<size_t>(i_Index)] = std::move(i_Key);
}

void ksTargetObject::SetNumZones(int i_Count)
{
    m_NumZones = i_Count;
    if (i_Count <= 0)
        return;
    m_Colors.assign(static_cast<size_t>(i_Count), Color{});
    m_ScoreLevels.assign(static_cast<size_t>(i_Count), 0);
}

void ksTargetObject::SetZone(int i_Index, Color i_Color, int i_Points)
{
    if (i_Index < 0 || i_Index >= m_NumZones || static_cast<size_t>(i_Index) >= m_Colors.size())
        return;
    m_Colors[static_cast<size_t>(i_Index)] = i_Color;
    m_ScoreLevels[static_cast<size_t>(i_Index)] = i_Points;
}

int ksTargetObject::maxScore() const
{
    return m_ScoreLevels.empty() ? 0 : *std::max_element(m_ScoreLevels.begin(), m_ScoreLevels.end());
}

int ksTargetObject::GetRangeIndex(float i_Score) const
{
    const size_t count = std::min(static_cast<size_t>(std::max(m_NumRanges, 0)), m_Ranges.size());
    for (size_t i = 0; i < count; ++i)
        if (m_Ranges[i].IsValueValid(i_Score))
            return static_cast<int>(i);
    return -1;
}

std::string ksTargetObject::GetRangeKey(int i_Index) const
{
    if (i_Index < 0 || i_Index >= m_NumRanges || static_cast<size_t>(i_Index) >= m_RangeKeys.size())
        return {};
    return m_RangeKeys[static_cast<size_t>(i_Index)];
}

Color ksTargetObject::GetMaskColor(float i_U, float i_V, Vector2& o_PixelCoords) const
{
    if (!m_Mask || m_Mask->width() <= 0 || m_Mask->height() <= 0)
    {
        o_PixelCoords = {};
        return Color::clear();
    }
    const float x = i_U * static_cast<float>(m_Mask->width());
    const float y = i_V * static_cast<float>(m_Mask->height());
    o_PixelCoords = {x, y};
    // Truncation toward zero; the texture clamps u = 1 (and anything outside) to its edge.
    return m_Mask->GetPixel(static_cast<int>(std::trunc(std::clamp(x, -1.0f, 1.0e7f))),
                            static_cast<int>(std::trunc(std::clamp(y, -1.0f, 1.0e7f))));
}

void ksTargetObject::AddHole(Vector3 i_WorldPoint)
{
    SceneObject* holes = m_HolesRoot.Get();
    if (!holes)
        return;
    SceneObject* hole = nullptr;
    if (SceneObject* hTemplate = m_HoleTemplate.Get())
        hole = SceneObject::Instantiate(*hTemplate);
    else
        hole = SceneObject::Create("Hole");
    hole->SetName("Hole");
    // The template is kept hidden in the scene; its copies are meant to be seen.
    hole->SetActive(true);
    hole->transform().SetPosition(i_WorldPoint);
    hole->transform().SetRotation(Quaternion::identity());
    hole->transform().SetParent(&holes->transform(), true);
    Vector3 local = hole->transform().localPosition;
    local.z = 0.0f;
    hole->transform().localPosition = local;
    ksTargetHole* marker = hole->GetComponent<ksTargetHole>();
    if (!marker)
        marker = hole->AddComponent<ksTargetHole>();
    m_Holes.emplace_back(marker);
}

void ksTargetObject::Clear()
{
    for (const WeakRef<ksTargetHole>& hole : m_Holes)
        if (ksTargetHole* h = hole.Get())
            Object::Destroy(h->gameObject());
    m_Holes.clear();
}

void ksTargetObject::PlaySfx() const { SfxPlayer::PlayMain(m_HitSfx); }
