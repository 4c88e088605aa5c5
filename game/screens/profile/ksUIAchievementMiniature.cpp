/*
 * Picks the given sprite or the default, keeps it in m_Shown and hands its texture to the widget.
 */
#include "game/screens/profile/ksUIAchievementMiniature.h"

void ksUIAchievementMiniature::SetIcon(std::shared_ptr<Sprite> i_Sprite)
{
    m_Shown = i_Sprite ? std::move(i_Sprite) : m_DefaultIcon;
    if (UITexture* icon = m_Icon.Get())
    {
        icon->textureName.clear();
        icon->mainTexture = m_Shown ? m_Shown->texture() : nullptr;
    }
}
