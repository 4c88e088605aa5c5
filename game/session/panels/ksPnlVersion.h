#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The application's version in a corner of the login and asset-download screens.
class ksPnlVersion : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlVersion)

    WeakRef<UILabel> m_Version;

    // Shown as given.
    void SetVersion(const std::string& i_Version);

    static ksPnlVersion* Create(SceneObject* i_Parent = nullptr);
};
