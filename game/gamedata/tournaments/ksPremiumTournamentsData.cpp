/*
 * Fills the presentation data from the descriptor at a path; when none loads, the icon already
 * held is kept.
 */
#include "game/gamedata/tournaments/ksPremiumTournamentsData.h"

#include "game/gamedata/tournaments/ksPremiumTournamentsDataDescriptor.h"

void ksPremiumTournamentsData::Initialize(std::string_view i_Path)
{
    if (const std::optional<ksPremiumTournamentsDataDescriptor> descriptor = ksPremiumTournamentsDataDescriptor::Load(i_Path))
        m_DefaultEventIcon = descriptor->defaultEventIcon();
}
