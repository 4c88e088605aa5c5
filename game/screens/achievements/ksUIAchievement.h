#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/gamedata/constants/AchievementState.h"

#include <memory>
#include <string>

class ksTDAchievement;

// One card of the achievements page: name, description, icon and reward of an achievement,
// with a claim button while it is unlocked and not yet collected.
class ksUIAchievement : public Component
{
public:
    static inline const std::string s_IconContainer = "icone";
    static inline const std::string s_LockedIconSuffix = "_locked";

    ksUIAchievement() = default;
    // A copy of the template points its parts at its own hierarchy; handlers stay behind.
    ksUIAchievement(const ksUIAchievement& i_Other);
    KS_CLONEABLE(ksUIAchievement)

    std::string m_LockedBackground;
    std::string m_UnlockedBackground;
    WeakRef<UISprite> m_Background;
    WeakRef<UITexture> m_Icon;
    WeakRef<UILabel> m_AchievementName;
    WeakRef<UILabel> m_AchievementDescription;
    WeakRef<SceneObject> m_RewardPanel;
    WeakRef<UILabel> m_Coins;
    WeakRef<UILabel> m_Bucks;
    WeakRef<UIButton> m_ClaimButton;
    WeakRef<SceneObject> m_ClaimedIcon;

    // Raised with the card's achievement id.
    Event<const std::string&> onClaimRequestedEvent;

    // Nothing for a null record.
    void SetData(const ksTDAchievement* i_Record);
    void SetState(Kestrune::AchievementState i_State);
    Kestrune::AchievementState state() const { return m_State; }
    const std::string& achievementId() const { return m_AchievementId; }
    const std::string& iconName() const { return m_IconName; }
    // The icon asset of the name from the icon bundle, its locked variant when asked.
    static std::shared_ptr<Texture> GetIcon(const std::string& i_IconName, bool i_Locked);
    // The player's state of an achievement; None without player data or record.
    static Kestrune::AchievementState GetAchievementState(const std::string& i_AchievementId);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureParts();
    void ShowIcon(bool i_Locked);
    void ShowDescription(const std::string& i_TextId);
    void OnClaimClicked() { onClaimRequestedEvent.Raise(m_AchievementId); }

    std::string m_AchievementId;
    std::string m_IconName;
    std::string m_LockedDescription;
    std::string m_UnlockedDescription;
    Kestrune::AchievementState m_State = Kestrune::AchievementState::None;
    ScopedConnection m_ClaimClick;
    WeakRef<const ksUIAchievement> m_CopiedFrom;
};
