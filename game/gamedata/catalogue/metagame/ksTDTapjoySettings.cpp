/*
 * Reads the offer-wall settings from one JSON object. Parse resets everything, stores the two
 * dollar equivalents, then lets ReadSegments fill the coin and the buck rule lists in turn.
 */
#include "game/gamedata/catalogue/metagame/ksTDTapjoySettings.h"

#include "engine/core/TextCase.h"
#include "game/gamedata/catalogue/ksTDParseUtils.h"

namespace
{
void ReadSegments(const nlohmann::json* i_Array, ksTDTapjoyVisibilitySettings& o_Settings)
{
    // An absent list adds no rules and is not an error.
    if (i_Array == nullptr)
        return;
    for (const nlohmann::json& element : *i_Array)
    {
        if (!element.is_object())
            continue;
        const auto action = element.find("action");
        if (action == element.end())
            continue;
        // A key that is present but null also ends here and throws, while an element without the
        // key was skipped above.
        if (!action->is_string())
            throw JsonReadError("[ksTDTapjoySettings] segment action is not a text");
        // Lower-casing lets "Include" and "INCLUDE" both match; any other word drops the element,
        // so no rule with the action None is added here.
        const std::string name = TextCase::ToLowerInvariant(action->get<std::string>());
        ksTDTapjoyVisibilitySegmentAction kind = ksTDTapjoyVisibilitySegmentAction::None;
        if (name == "include")
            kind = ksTDTapjoyVisibilitySegmentAction::Include;
        else if (name == "exclude")
            kind = ksTDTapjoyVisibilitySegmentAction::Exclude;
        else
            continue;
        o_Settings.AddSegment(std::make_unique<ksTDTapjoyVisibilitySegment>(ksTDParseUtils::ReadName(element, "segment_name"), kind));
    }
}
}

void ksTDTapjoySettings::Clear()
{
    m_CoinsOneDollarEquivalent = 0.0f;
    m_BucksOneDollarEquivalent = 0.0f;
    // The rule lists are emptied in place, so references from coinsVisibility() stay valid, but
    // pointers to single segments do not.
    m_CoinsVisibility.Clear();
    m_BucksVisibility.Clear();
}

void ksTDTapjoySettings::Parse(const std::optional<std::string>& i_Text)
{
    // Runs before the text is parsed, so a missing or malformed document leaves zeros and empty
    // lists, not the former settings.
    Clear();
    const std::optional<nlohmann::json> document = ksTDParseUtils::ParseObject(i_Text);
    if (!document)
        return;
    // Going through the setters keeps the lower bound: -5 in the document is stored as 0.
    SetCoinsOneDollarEquivalent(ksPlayFabUtils::ReadFloat(*document, "coinsOneDollarEquivalent"));
    SetBucksOneDollarEquivalent(ksPlayFabUtils::ReadFloat(*document, "bucksOneDollarEquivalent"));
    ReadSegments(PlayFabUtils::ReadJsonArray(&*document, "coins_visibility_segments"), m_CoinsVisibility);
    ReadSegments(PlayFabUtils::ReadJsonArray(&*document, "bucks_visibility_segments"), m_BucksVisibility);
}
