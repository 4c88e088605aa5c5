#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

#include <string>

// One stat bar of a weapon card: its name, the filled level and the level text; it can blink.
class ksUIWeaponStat : public Component
{
public:
    KS_CLONEABLE(ksUIWeaponStat)
    ksUIWeaponStat() = default;
    // A copy points at its own parts once it is created.
    ksUIWeaponStat(const ksUIWeaponStat& i_Other);

    std::string m_StatId;
    WeakRef<UILabel> m_StatName;
    WeakRef<UISprite> m_StatLevel;
    WeakRef<UILabel> m_StatLevelLabel;
    WeakRef<UITweener> m_Blink;

    // The fill is held to 0..1.
    void SetStatLevel(float i_Fraction);
    void SetStatLevelLabel(const std::string& i_Text);
    void SetBarColor(Color i_Color);
    void SetStatName(const std::string& i_TextId);
    void SetData(const std::string& i_NameTextId, float i_Fraction, const std::string& i_LevelText);
    void Blink();
    void StopBlink();

protected:
    void Awake() override;
    void OnDisable() override;

    // A copy made while its parent was still switched off is set before it wakes: its
    // references move to its own parts at the first use.
    void EnsureParts();

private:

    WeakRef<const ksUIWeaponStat> m_CopiedFrom;
    ScopedConnection m_BlinkFinished;
};
