#pragma once
#include "game/gamedata/catalogue/metagame/ksTDTapjoyVisibilitySettings.h"

#include <optional>
#include <string>

// Offer-wall settings ("TapjoySettings"): what one dollar is worth in each currency and the
// visibility rules of the coin store's free-coins entry. The two rule lists are made with the
// settings and kept.
class ksTDTapjoySettings
{
public:
    float coinsOneDollarEquivalent() const { return m_CoinsOneDollarEquivalent; }
    float bucksOneDollarEquivalent() const { return m_BucksOneDollarEquivalent; }
    // A negative amount is stored as 0.
    void SetCoinsOneDollarEquivalent(float i_Value) { m_CoinsOneDollarEquivalent = i_Value < 0.0f ? 0.0f : i_Value; }
    void SetBucksOneDollarEquivalent(float i_Value) { m_BucksOneDollarEquivalent = i_Value < 0.0f ? 0.0f : i_Value; }
    const ksTDTapjoyVisibilitySettings& coinsVisibility() const { return m_CoinsVisibility; }
    ksTDTapjoyVisibilitySettings& coinsVisibility() { return m_CoinsVisibility; }
    const ksTDTapjoyVisibilitySettings& bucksVisibility() const { return m_BucksVisibility; }
    ksTDTapjoyVisibilitySettings& bucksVisibility() { return m_BucksVisibility; }
    void Clear();

    // Clears and refills from the document's text (one JSON object). Throws on a malformed
    // document, a segment action that is null or not a text included.
    void Parse(const std::optional<std::string>& i_Text);

private:
    float m_CoinsOneDollarEquivalent = 0.0f;
    float m_BucksOneDollarEquivalent = 0.0f;
    ksTDTapjoyVisibilitySettings m_CoinsVisibility;
    ksTDTapjoyVisibilitySettings m_BucksVisibility;
};
