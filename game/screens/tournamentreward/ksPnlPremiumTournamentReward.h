#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <cstdint>
#include <string>

// The popup that tells the player how a premium-tournament event ended for them: the prize
// won (event, place among the competitors, coins and bucks), nothing won, or not taken part.
// It only shows texts; its one button raises onProceedEvent, on which the menu credits the
// prize and goes on. The caller opens the panel, then fills it with one of the three Set
// operations; the texts stay until the next one.
class ksPnlPremiumTournamentReward : public ksUIPanel
{
public:
    static inline const std::string s_TextId_TitleNoReward = "lbl_event_result_title";
    static inline const std::string s_TextId_Reward_Row1_Label = "lbl_event_result_text_01";
    static inline const std::string s_TextId_Reward_Row2_Label = "lbl_event_result_text_02";
    static inline const std::string s_TextId_Reward_Row3_Label = "lbl_event_result_text_03";
    static inline const std::string s_TextId_Reward_Row4_Label = "lbl_event_result_text_04";
    static inline const std::string s_TextId_NoReward = "lbl_event_result_negative_01";
    static inline const std::string s_TextId_NotJoined = "lbl_event_result_negative_02";
    static inline const std::string s_TextId_RedeemButton = "btn_Riscatta";
    static inline const std::string s_TextId_ProceedButton = "lbl_rate1_btn1";

    WeakRef<UILabel> m_Title;
    WeakRef<UIButton> m_Button;
    WeakRef<UILabel> m_ButtonLabel;
    WeakRef<SceneObject> m_NoRewardLayout;
    WeakRef<UILabel> m_NoReward_Label;
    WeakRef<SceneObject> m_RewardLayout;
    WeakRef<UILabel> m_Reward_Row1_Label;
    WeakRef<UILabel> m_Reward_Row2_Label;
    WeakRef<UILabel> m_Reward_Row3_Label;
    WeakRef<UILabel> m_Reward_Row4_Label;
    WeakRef<UILabel> m_Reward_Coins;
    WeakRef<UILabel> m_Reward_Bucks;

    Event<> onProceedEvent;

    // The reward layout. i_EventName is display text already; i_PlayerPosition is 0-based.
    void SetRewards(const std::string& i_EventName, int32_t i_PlayerPosition, int32_t i_PlayerCount, int32_t i_Coins, int32_t i_Bucks);
    // The no-reward layout: took part and won nothing.
    void SetNoRewards();
    // The no-reward layout: registered but never played.
    void SetNotJoined();
    void ShowRewardLayout();
    void ShowNoRewardLayout();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetNoRewardTexts(const std::string& i_MessageId);
    void OnButtonClicked() { onProceedEvent.Raise(); }

    ScopedConnection m_ButtonClick;
};
