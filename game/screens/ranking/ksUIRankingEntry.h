#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/match/hud/widgets/ksUIPlayer.h"

#include <memory>
#include <string>

// One row of a ranking: place (a medal for the first three, "# n" beyond), the player plate
// and the score. Another player's row carries a button that asks to inspect that player; the
// player's own row has none.
class ksUIRankingEntry : public Component
{
public:
    KS_CLONEABLE(ksUIRankingEntry)
    ksUIRankingEntry() = default;
    // A copy binds its own click when it is shown; the handlers of the original stay there.
    ksUIRankingEntry(const ksUIRankingEntry& i_Other)
        : Component(i_Other), m_GoldBack(i_Other.m_GoldBack), m_SilverBack(i_Other.m_SilverBack), m_BronzeBack(i_Other.m_BronzeBack),
          m_DefaultBack(i_Other.m_DefaultBack), m_LocalPlayerBack(i_Other.m_LocalPlayerBack), m_GoldMedal(i_Other.m_GoldMedal),
          m_SilverMedal(i_Other.m_SilverMedal), m_BronzeMedal(i_Other.m_BronzeMedal), m_Back(i_Other.m_Back), m_PositionIcon(i_Other.m_PositionIcon),
          m_PositionIconLabel(i_Other.m_PositionIconLabel), m_PositionLabel(i_Other.m_PositionLabel), m_Score(i_Other.m_Score), m_Player(i_Other.m_Player), m_MainButton(i_Other.m_MainButton),
          m_PlayerPlayFabId(i_Other.m_PlayerPlayFabId), m_CopiedFrom(&i_Other)
    {
    }

    // Atlas names of the backgrounds and place icons.
    std::string m_GoldBack;
    std::string m_SilverBack;
    std::string m_BronzeBack;
    std::string m_DefaultBack;
    std::string m_LocalPlayerBack;
    std::string m_GoldMedal;
    std::string m_SilverMedal;
    std::string m_BronzeMedal;
    WeakRef<UISprite> m_Back;
    WeakRef<UISprite> m_PositionIcon;
    // The place written on the medal, for medals drawn without their number; may be missing.
    WeakRef<UILabel> m_PositionIconLabel;
    WeakRef<UILabel> m_PositionLabel;
    WeakRef<UILabel> m_Score;
    WeakRef<ksUIPlayer> m_Player;
    WeakRef<UIButton> m_MainButton;
    std::string m_PlayerPlayFabId;

    // Raised with the row's account id when its button is clicked.
    Event<const std::string&> onEntrySelected;

    const std::string& playerPlayFabId() const { return m_PlayerPlayFabId; }
    void SetPlayerPlayFabId(std::string i_Id) { m_PlayerPlayFabId = std::move(i_Id); }

    // The place is 1-based.
    void SetData(int i_Position, const std::string& i_IconUrl, const std::string& i_Name, int i_Level, int i_XpPoints, int i_Score, bool i_IsLocalPlayer);
    void SetData(int i_Position, std::shared_ptr<Sprite> i_Icon, const std::string& i_Name, int i_Level, int i_XpPoints, int i_Score, bool i_IsLocalPlayer);

    void SetPosition(int i_Position, bool i_IsLocalPlayer);
    void SetPlayerIcon(const std::string& i_Url);
    void SetPlayerIcon(std::shared_ptr<Sprite> i_Icon);
    void SetPlayerName(const std::string& i_Name);
    // The level with the experience towards the next one, as every other plate shows them.
    void SetLevel(int i_Level, int i_XpPoints);
    void SetScore(int i_Score);
    void SetMainButtonVisible(bool i_Visible);
    void ShowPositionIcon(const std::string& i_Sprite);
    void ShowPositionLabel(const std::string& i_Text);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A copy's references still name the template's parts (and the plate, which is not
    // copied, is missing): re-pointed at the copy's own the first time the copy is used.
    void EnsureParts();
    void SetCommon(int i_Position, const std::string& i_Name, int i_Level, int i_XpPoints, int i_Score, bool i_IsLocalPlayer);

    ScopedConnection m_MainButtonClick;
    WeakRef<const ksUIRankingEntry> m_CopiedFrom;
};
