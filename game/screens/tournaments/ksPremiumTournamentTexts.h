#pragma once
#include "game/gamedata/tournaments/ksTDPremiumTournamentEvent.h"

#include <memory>
#include <string>

class Texture;
class UILabel;
class UITexture;

namespace Kestrune
{
// The texts and pictures the tournament box shows of an event.
class PremiumTournamentTexts
{
public:
    // "" without an event, the localised "lbl_event_starting" once started, else the countdown.
    static std::string StartCountdown(const ksTDPremiumTournamentEvent* i_Event);
    // The same towards the end, with "lbl_event_ending".
    static std::string EndCountdown(const ksTDPremiumTournamentEvent* i_Event);
    // The event's localised name, "" without an event.
    static std::string EventTitle(const ksTDPremiumTournamentEvent* i_Event);
    // The event's picture; nothing without an event.
    static std::shared_ptr<Texture> EventIcon(const ksTDPremiumTournamentEvent* i_Event);

    static void SetText(UILabel* i_Label, const std::string& i_Text);
    static void SetIcon(UITexture* i_Icon, std::shared_ptr<Texture> i_Texture);
};
}
