#pragma once
#include "engine/ui/UITexture.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The picture of the chosen range behind the opponent search and the versus screen.
class ksPnlSceneryBackground : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlSceneryBackground)
    WeakRef<UITexture> m_Background;

    // A range not in title data leaves the picture as it is.
    void SetScenery(const std::string& i_SceneryId);
};
