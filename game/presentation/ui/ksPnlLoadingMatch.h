#pragma once
#include "engine/ui/UITexture.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The match-loading screen: the picture of the range about to be played.
class ksPnlLoadingMatch : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlLoadingMatch)

    bool m_ClearOnClose = false;
    WeakRef<UITexture> m_Background;

    bool clearOnClose() const { return m_ClearOnClose; }
    void SetClearOnClose(bool i_Clear) { m_ClearOnClose = i_Clear; }

    // An unknown range leaves the picture as it is; a known range without its icon shows none.
    void SetScenery(const std::string& i_SceneryId);

protected:
    void OnDisable() override;
};
