#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/gamedata/constants/GameCategory.h"

#include <cstdint>
#include <memory>
#include <string>

class ksTDScenery;
class Texture;

// The card of one shooting range: picture, name, prize, entry fee (with the discount earned by
// watched ads), sight-category icon, target distance in the player's unit, required level with
// a lock, a dot for a range not played yet, and a band while a tournament event the player is
// registered to accepts the range. A press on an unlocked card reports its range id. It
// refreshes only when asked, except the band, which follows the clock every frame.
class ksUIScenery : public Component
{
public:
    KS_CLONEABLE(ksUIScenery)
    ksUIScenery() = default;
    // A copy keeps its parts, re-pointed at its own children once placed; handlers belong to
    // whoever subscribed, not to the copy.
    ksUIScenery(const ksUIScenery& i_Other);

    // A range's name is the text "lbl_" followed by its id.
    static inline const std::string s_NameTextIdPrefix = "lbl_";
    static inline const std::string s_RequiredLevel_Id = "lbl_level_required";
    static inline const std::string s_TextId_EntryFee = "lbl_Scenary_text03";
    static inline const std::string s_TextId_EventEnding = "lbl_event_ending";
    // The pack the range pictures come from.
    static inline const std::string s_IconContainer = "icone";
    // The first range is everyone's first: it never carries the new-range dot.
    static inline const std::string s_FirstSceneryId = "Scenario01";

    WeakRef<UIButton> m_SelectionButton;
    WeakRef<UITexture> m_Thumbnail;
    WeakRef<UITexture> m_CategoryIcon;
    WeakRef<UILabel> m_SceneryName;
    WeakRef<UILabel> m_Prize;
    WeakRef<UILabel> m_Bet;
    WeakRef<UILabel> m_Discount;
    WeakRef<UILabel> m_Distance;
    WeakRef<UILabel> m_RequiredLevel;
    WeakRef<SceneObject> m_DiscountRoot;
    WeakRef<SceneObject> m_BlockedMask;
    WeakRef<SceneObject> m_InfoContent;
    WeakRef<SceneObject> m_Notification;
    WeakRef<SceneObject> m_EventBand;
    WeakRef<UISprite> m_EventBandBack;
    WeakRef<UILabel> m_EventBandLabel;
    Color m_DefaultBetColor = Color::white();
    Color m_DefaultBetShadowColor = Color::white();
    Color m_ReducedBetColor = Color::white();
    Color m_ReducedBetShadowColor = Color::white();
    bool m_BandUseEventColor = false;
    Color m_FixedEventBandColor = Color::white();

    const std::string& sceneryId() const { return m_SceneryId; }
    bool locked() const { return m_Locked; }
    int32_t currentBetCache() const { return m_CurrentBetCache; }
    Event<const std::string&>& onScenerySelectedEvent() { return m_OnScenerySelectedEvent; }

    // Looks the range up in title data; an unknown id binds nothing.
    void Bind(const std::string& i_SceneryId);
    void Bind(const ksTDScenery* i_Scenery);
    // Lock, distance, new-range dot and band from the player's present data.
    void RefreshData();
    // Shows the fee of the last bound bet lowered by the percent (held to 0..100).
    void SetBetDiscountPercentage(int32_t i_Percent);
    void SetNotificationActive(bool i_Active);
    void SetEventBandActive(bool i_Active);
    void SetDiscountRootActive(bool i_Active);
    static std::shared_ptr<Texture> GetCategoryIcon(Kestrune::GameCategory i_Category);
    void UpdateEventBand();

    // The fee after the discount: bet - floor(percent / 100 x bet) in single precision, the
    // percent held to 0..100.
    static int32_t DiscountedBet(int32_t i_Bet, int32_t i_Percent);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureParts();
    void OnSelectionButtonClicked();
    void SetBandColor(Color i_Color);

    std::string m_SceneryId;
    bool m_Locked = false;
    int32_t m_CurrentBetCache = 0;
    Event<const std::string&> m_OnScenerySelectedEvent;
    ScopedConnection m_SelectionClick;
    WeakRef<const ksUIScenery> m_CopiedFrom;
};
