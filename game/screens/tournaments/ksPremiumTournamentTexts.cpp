/*
 * Turns an event pointer into the strings and picture a layout displays, and writes them to
 * widgets that may be absent. A null event reads as nothing to show and a null widget is skipped,
 * so the layouts can pass a catalogue lookup and a weak reference straight in without testing
 * either.
 */
#include "game/screens/tournaments/ksPremiumTournamentTexts.h"

#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/Countdown.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"

namespace Kestrune
{
std::string PremiumTournamentTexts::StartCountdown(const ksTDPremiumTournamentEvent* i_Event)
{
    if (!i_Event)
        return "";
    const int32_t seconds = PremiumTournamentUtils::GetSecondsToStart(i_Event);
    // Only exactly 0 picks the label; 90, say, goes to Countdown::BuildString.
    return seconds == 0 ? TextManager::GetLocalizedTextMain(PremiumTournamentUtils::s_LabelId_Event_Starting) : Countdown::BuildString(seconds);
}

std::string PremiumTournamentTexts::EndCountdown(const ksTDPremiumTournamentEvent* i_Event)
{
    if (!i_Event)
        return "";
    const int32_t seconds = PremiumTournamentUtils::GetSecondsToEnd(i_Event);
    return seconds == 0 ? TextManager::GetLocalizedTextMain(PremiumTournamentUtils::s_LabelId_Event_Ending) : Countdown::BuildString(seconds);
}

std::string PremiumTournamentTexts::EventTitle(const ksTDPremiumTournamentEvent* i_Event)
{
    return i_Event ? TextManager::GetLocalizedTextMain(i_Event->name()) : std::string();
}

std::shared_ptr<Texture> PremiumTournamentTexts::EventIcon(const ksTDPremiumTournamentEvent* i_Event) { return i_Event ? i_Event->image() : nullptr; }

void PremiumTournamentTexts::SetText(UILabel* i_Label, const std::string& i_Text)
{
    if (i_Label)
        i_Label->SetText(i_Text);
}

void PremiumTournamentTexts::SetIcon(UITexture* i_Icon, std::shared_ptr<Texture> i_Texture)
{
    if (!i_Icon)
        return;
    // The name is emptied together with the picture it belonged to, so a null texture leaves the
    // widget with neither.
    i_Icon->textureName.clear();
    i_Icon->mainTexture = std::move(i_Texture);
}
}
