/*
 * A panel that works without an indicator object too; its flag is read as the panel is enabled, so
 * setting it later counts from the next enabling.
 */
#pragma once
#include "game/presentation/ui/ksUIPanel.h"

// The wait for an opponent, with its loading indicator.
class ksPnlFindingOpponent : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlFindingOpponent)
    bool m_ShowLoadingOnOpen = false;
    WeakRef<SceneObject> m_Loading;

    bool showLoadingOnOpen() const { return m_ShowLoadingOnOpen; }
    void SetShowLoadingOnOpen(bool i_Show) { m_ShowLoadingOnOpen = i_Show; }
    void SetLoadingVisible(bool i_Visible);
    bool loadingVisible() const;

protected:
    void OnEnable() override;
};
