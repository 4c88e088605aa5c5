/*
 * Writes one stat's name, fill and level text into its widgets and runs the blink. Setters go
 * through EnsureParts before touching a widget, so a copy filled before Awake changes its own bar
 * and not its source's. A missing widget is skipped.
 */
#include "game/screens/weapons/ksUIWeaponStat.h"

#include "engine/scene/CopyRemap.h"
#include "game/core/text/TextManager.h"

#include <algorithm>

// The references still name the source's widgets here, and m_CopiedFrom marks them for moving. The
// blink connection is not copied; the copy makes its own.
ksUIWeaponStat::ksUIWeaponStat(const ksUIWeaponStat& i_Other)
    : Component(i_Other), m_StatId(i_Other.m_StatId), m_StatName(i_Other.m_StatName), m_StatLevel(i_Other.m_StatLevel),
      m_StatLevelLabel(i_Other.m_StatLevelLabel), m_Blink(i_Other.m_Blink), m_CopiedFrom(&i_Other)
{
}

void ksUIWeaponStat::EnsureParts()
{
    const ksUIWeaponStat* from = m_CopiedFrom.Get();
    // Nothing moves for an original, a copy already moved or one whose source is gone. Without a
    // game object the mark stays, so a later call can do it.
    if (!from || !gameObject())
        return;
    m_CopiedFrom.Reset();
    m_StatName = CopyRemap::Part(*from, *this, m_StatName.Get());
    m_StatLevel = CopyRemap::Part(*from, *this, m_StatLevel.Get());
    m_StatLevelLabel = CopyRemap::Part(*from, *this, m_StatLevelLabel.Get());
    m_Blink = CopyRemap::Part(*from, *this, m_Blink.Get());
}

void ksUIWeaponStat::Awake() { EnsureParts(); }

void ksUIWeaponStat::SetStatLevel(float i_Fraction)
{
    EnsureParts();
    if (UISprite* level = m_StatLevel.Get())
        level->SetFillAmount(std::clamp(i_Fraction, 0.0f, 1.0f));
}

void ksUIWeaponStat::SetStatLevelLabel(const std::string& i_Text)
{
    EnsureParts();
    if (UILabel* label = m_StatLevelLabel.Get())
        label->SetText(i_Text);
}

void ksUIWeaponStat::SetBarColor(Color i_Color)
{
    EnsureParts();
    if (UISprite* level = m_StatLevel.Get())
        level->color = i_Color;
}

void ksUIWeaponStat::SetStatName(const std::string& i_TextId)
{
    EnsureParts();
    if (UILabel* label = m_StatName.Get())
        label->SetText(TextManager::GetLocalizedTextMain(i_TextId));
}

void ksUIWeaponStat::SetData(const std::string& i_NameTextId, float i_Fraction, const std::string& i_LevelText)
{
    SetStatName(i_NameTextId);
    SetStatLevel(i_Fraction);
    SetStatLevelLabel(i_LevelText);
}

void ksUIWeaponStat::Blink()
{
    EnsureParts();
    UITweener* blink = m_Blink.Get();
    if (!blink)
        return;
    if (!m_BlinkFinished.connected())
        m_BlinkFinished = blink->onFinished.Connect(this, &ksUIWeaponStat::StopBlink);
    // Rewinding first lets a call during a running blink start it over.
    blink->ResetToBeginning();
    blink->PlayForward();
}

void ksUIWeaponStat::StopBlink()
{
    EnsureParts();
    if (UITweener* blink = m_Blink.Get())
    {
        blink->SetEnabled(false);
        blink->ResetToBeginning();
    }
}

void ksUIWeaponStat::OnDisable()
{
    // Also rewinds the tween, so a bar switched off mid-blink does not stay half faded.
    StopBlink();
    m_BlinkFinished.Disconnect();
}
