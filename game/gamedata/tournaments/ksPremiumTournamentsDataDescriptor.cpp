/*
 * Turns the JSON record at a resource path into a descriptor, passing the record's picture
 * reference to ksResourceRecord.
 */
#include "game/gamedata/tournaments/ksPremiumTournamentsDataDescriptor.h"

#include "engine/resources/Resources.h"
#include "game/gamedata/resources/ksResourceRecord.h"

std::optional<ksPremiumTournamentsDataDescriptor> ksPremiumTournamentsDataDescriptor::Load(std::string_view i_Path)
{
    const std::optional<nlohmann::ordered_json> record = Resources::LoadJson(i_Path);
    if (!record || !record->is_object())
        return std::nullopt;
    ksPremiumTournamentsDataDescriptor descriptor;
    // Only the record decides failure: the descriptor is returned whatever picture comes back
    // here.
    descriptor.SetDefaultEventIcon(ksResourceRecord::LoadPicture(ksResourceRecord::Text(*record, "defaultEventIcon")));
    return descriptor;
}
