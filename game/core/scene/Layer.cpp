/*
 * Turns layer indexes into bits of a 32-bit mask and tests them.
 */
#include "game/core/scene/Layer.h"

#include "engine/scene/SceneObject.h"

#include <cstdint>

int Layer::GetMask() const
{
    if (m_LayerIndex < 0)
        return 0;
    // Index 33 wraps to bit 1 and gives 2.
    return static_cast<int>(1u << (m_LayerIndex % 32));
}

bool Layer::IsLayerInMask(int i_Layer, int i_Mask)
{
    // Shifting by a negative count or by 32 and more is undefined, so the range is checked first.
    if (!IsValidLayer(i_Layer))
        return false;
    return (static_cast<uint32_t>(i_Mask) & (1u << i_Layer)) != 0;
}

bool Layer::IsSceneObjectInLayerMask(const SceneObject* i_Go, int i_Mask)
{
    return i_Go && IsLayerInMask(i_Go->layer(), i_Mask);
}
