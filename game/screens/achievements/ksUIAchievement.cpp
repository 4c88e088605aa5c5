/*
 * Paints one achievement card from a catalogue record and a state. SetData stores the ids of the
 * texts and the icon, then SetState picks the locked or unlocked variant of each and switches the
 * reward, the claim button and the claimed icon. Cards are copied from a template, so the entry
 * points first call EnsureParts to point the copied references at the copy's own widgets. A click
 * on the claim button just raises an event; the look changes when SetState is called again.
 */
#include "game/screens/achievements/ksUIAchievement.h"

#include "engine/render/Texture.h"
#include "engine/scene/CopyRemap.h"
#include "engine/scene/SceneObject.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/catalogue/ksTDAchievement.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

using Kestrune::AchievementState;

namespace
{
void SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active)
{
    if (SceneObject* object = i_Object.Get())
        object->SetActive(i_Active);
}
}

// The references copied here still lead to the template's widgets; m_CopiedFrom notes the source
// so that EnsureParts can redirect them later. The claim event and the click connection are left
// out, so a copy starts without listeners.
ksUIAchievement::ksUIAchievement(const ksUIAchievement& i_Other)
    : Component(i_Other), m_LockedBackground(i_Other.m_LockedBackground), m_UnlockedBackground(i_Other.m_UnlockedBackground),
      m_Background(i_Other.m_Background), m_Icon(i_Other.m_Icon), m_AchievementName(i_Other.m_AchievementName),
      m_AchievementDescription(i_Other.m_AchievementDescription), m_RewardPanel(i_Other.m_RewardPanel), m_Coins(i_Other.m_Coins),
      m_Bucks(i_Other.m_Bucks), m_ClaimButton(i_Other.m_ClaimButton), m_ClaimedIcon(i_Other.m_ClaimedIcon),
      m_AchievementId(i_Other.m_AchievementId), m_IconName(i_Other.m_IconName), m_LockedDescription(i_Other.m_LockedDescription),
      m_UnlockedDescription(i_Other.m_UnlockedDescription), m_State(i_Other.m_State), m_CopiedFrom(&i_Other)
{
}

// Works once per copy and does nothing on a card that was not copied. The source card must still
// exist at that first call, since the references are matched against it.
void ksUIAchievement::EnsureParts()
{
    const ksUIAchievement* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    m_CopiedFrom.Reset();
    auto part = [&](auto& io_Ref) { io_Ref = CopyRemap::Part(*from, *this, io_Ref.Get()); };
    auto object = [&](WeakRef<SceneObject>& io_Ref) { io_Ref = CopyRemap::Object(*from, *this, io_Ref.Get()); };
    part(m_Background);
    part(m_Icon);
    part(m_AchievementName);
    part(m_AchievementDescription);
    object(m_RewardPanel);
    part(m_Coins);
    part(m_Bucks);
    part(m_ClaimButton);
    object(m_ClaimedIcon);
}

void ksUIAchievement::Awake() { EnsureParts(); }

void ksUIAchievement::OnEnable()
{
    // The parts have to be redirected before the click is connected; otherwise the handler would
    // hang on the template's button.
    EnsureParts();
    if (UIButton* button = m_ClaimButton.Get(); button && !m_ClaimClick.connected())
        m_ClaimClick = button->onClick.Connect(this, &ksUIAchievement::OnClaimClicked);
}

void ksUIAchievement::OnDisable() { m_ClaimClick.Disconnect(); }

void ksUIAchievement::SetData(const ksTDAchievement* i_Record)
{
    if (!i_Record)
        return;
    EnsureParts();
    m_AchievementId = i_Record->id();
    m_IconName = i_Record->iconName();
    m_LockedDescription = i_Record->lockedDescription();
    m_UnlockedDescription = i_Record->unlockedDescription();
    if (UILabel* label = m_AchievementName.Get())
        label->SetText(TextManager::GetLocalizedTextMain(i_Record->name()));
    if (UILabel* label = m_Bucks.Get())
        label->SetText(std::to_string(i_Record->rewardBucks()));
    if (UILabel* label = m_Coins.Get())
        label->SetText(std::to_string(i_Record->rewardCoins()));
    // The icon and the description depend on the state as well as on the record, so the current
    // state is applied again.
    SetState(m_State);
}

void ksUIAchievement::SetState(AchievementState i_State)
{
    EnsureParts();
    m_State = i_State;
    // Other values, such as the initial None, are stored but leave the card's look alone.
    if (i_State != AchievementState::Unlocked && i_State != AchievementState::Collected && i_State != AchievementState::Locked)
        return;
    const bool locked = i_State == AchievementState::Locked;
    if (UISprite* background = m_Background.Get())
        background->spriteName = locked ? m_LockedBackground : m_UnlockedBackground;
    ShowIcon(locked);
    ShowDescription(locked ? m_LockedDescription : m_UnlockedDescription);
    // Locked and Unlocked both show the reward; once Collected, the claimed icon takes the place
    // of the reward and the button.
    SetActive(m_RewardPanel, i_State != AchievementState::Collected);
    if (UIButton* button = m_ClaimButton.Get())
        button->gameObject()->SetActive(i_State == AchievementState::Unlocked);
    SetActive(m_ClaimedIcon, i_State == AchievementState::Collected);
}

// For an icon named cup, the locked variant is the asset cup_locked.
std::shared_ptr<Texture> ksUIAchievement::GetIcon(const std::string& i_IconName, bool i_Locked)
{
    return Kestrune::ksAssetUtils::GetAsset<Texture>(s_IconContainer, i_Locked ? i_IconName + s_LockedIconSuffix : i_IconName);
}

AchievementState ksUIAchievement::GetAchievementState(const std::string& i_AchievementId)
{
    return Kestrune::AchievementUtils::GetAchievementState(i_AchievementId);
}

void ksUIAchievement::ShowIcon(bool i_Locked)
{
    UITexture* icon = m_Icon.Get();
    if (!icon)
        return;
    icon->textureName.clear();
    icon->mainTexture = GetIcon(m_IconName, i_Locked);
}

void ksUIAchievement::ShowDescription(const std::string& i_TextId)
{
    if (UILabel* label = m_AchievementDescription.Get())
        label->SetText(TextManager::GetLocalizedTextMain(i_TextId));
}
