/*
 * Shows a scenery's icon as the background texture and, when its flag is set, drops that picture
 * on hiding.
 */
#include "game/presentation/ui/ksPnlLoadingMatch.h"

#include "engine/render/Texture.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

void ksPnlLoadingMatch::SetScenery(const std::string& i_SceneryId)
{
    const ksTDScenery* scenery = Kestrune::SceneryUtils::GetTDScenery(i_SceneryId);
    if (!scenery)
        return;
    if (UITexture* background = m_Background.Get())
    {
        // The name goes together with the old texture, so no earlier name is left beside the new
        // picture.
        background->textureName.clear();
        background->mainTexture = Kestrune::ksAssetUtils::GetAsset<Texture>("icone", scenery->sceneryIconName());
    }
}

void ksPnlLoadingMatch::OnDisable()
{
    if (!m_ClearOnClose)
        return;
    if (UITexture* background = m_Background.Get())
    {
        background->textureName.clear();
        background->mainTexture.reset();
    }
}
