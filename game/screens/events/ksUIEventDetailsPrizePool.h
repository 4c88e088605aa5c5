#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>

// The prize-pool block of the event details popup: a loading marker until the back end has
// said how many players joined, then that count and the prize it makes.
class ksUIEventDetailsPrizePool : public Component
{
public:
    static inline const std::string s_LabelId_PlayersJoined = "lbl_event_player_count";

    WeakRef<SceneObject> m_ContentRoot;
    WeakRef<SceneObject> m_LoadingRoot;
    WeakRef<UILabel> m_PlayerCount;
    WeakRef<UISprite> m_CurrencyIcon;
    WeakRef<UILabel> m_TotalPrize;
    std::string m_IconCoins; // sprite names
    std::string m_IconBucks;

    // The loading marker, or the content.
    void ShowLoading(bool i_Loading)
    {
        if (SceneObject* loading = m_LoadingRoot.Get())
            loading->SetActive(i_Loading);
        if (SceneObject* content = m_ContentRoot.Get())
            content->SetActive(!i_Loading);
    }
};
