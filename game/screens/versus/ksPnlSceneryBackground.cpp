/*
 * Looks the range up in the title data and, when both it and the background widget exist, clears
 * the widget's texture name and assigns the range's icon texture instead.
 */
#include "game/screens/versus/ksPnlSceneryBackground.h"

#include "engine/render/Texture.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

void ksPnlSceneryBackground::SetScenery(const std::string& i_SceneryId)
{
    const ksTDScenery* scenery = Kestrune::SceneryUtils::GetTDScenery(i_SceneryId);
    if (!scenery)
        return;
    if (UITexture* background = m_Background.Get())
    {
        background->textureName.clear();
        background->mainTexture = Kestrune::ksAssetUtils::GetAsset<Texture>("icone", scenery->sceneryIconName());
    }
}
