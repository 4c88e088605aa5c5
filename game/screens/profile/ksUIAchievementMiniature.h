#pragma once
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/UITexture.h"

#include <memory>

// One slot of the recently unlocked achievements: the achievement's icon, or the default one.
class ksUIAchievementMiniature : public Component
{
public:
    WeakRef<UITexture> m_Icon;
    std::shared_ptr<Sprite> m_DefaultIcon;

    // A null sprite shows the default icon.
    void SetIcon(std::shared_ptr<Sprite> i_Sprite);
    const std::shared_ptr<Sprite>& shownIcon() const { return m_Shown; }

private:
    std::shared_ptr<Sprite> m_Shown;
};
