/*
 * Keeps the choice between metres and yards in the game settings and turns metre distances into
 * display text. The setting is read at the moment of each call, so a change shows from the next
 * call on.
 */
#include "game/gamedata/rules/MeasuringUnit.h"

#include "game/backend/data/ksPlayFabUtils.h"
#include "game/core/math/MathUtils.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/Settings.h"

#include <cmath>
#include <cstdint>

namespace Kestrune
{
bool MeasuringUnit::useMeters() { return GameSettings::GetIntMain(Settings::s_Meters) == 0; }

void MeasuringUnit::SetUseMeters(bool i_UseMeters) { GameSettings::SetIntMain(Settings::s_Meters, i_UseMeters ? 0 : 1); }

std::string MeasuringUnit::localizedUnitLabel() { return TextManager::GetLocalizedTextMain(unitLabel()); }

std::string MeasuringUnit::localizedOptionLabel() { return TextManager::GetLocalizedTextMain(optionLabel()); }

std::string MeasuringUnit::AdaptTargetDistance(std::string_view i_Text)
{
    if (useMeters())
        return std::string(i_Text);
    std::string adapted;
    size_t start = 0;
    for (;;)
    {
        // Each '-' separates two parts, so a part cannot carry a minus sign. In yards "100-200"
        // becomes 109.361 and 218.722, which gives "109-219".
        const size_t end = i_Text.find('-', start);
        const std::string_view part = i_Text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const double rounded = MathUtils::RoundHalfToEven(ToYard(ksPlayFabUtils::ParseFloat(part)));
        // A whole number as the display shows it; a value past 32 bits is held at the limit.
        const double held = std::isfinite(rounded) ? std::fmax(std::fmin(rounded, INT32_MAX), INT32_MIN) : 0.0;
        // Casting a double outside the int32_t range is undefined, so the value must be finite and
        // clamped before this line.
        adapted += std::to_string(static_cast<int32_t>(held));
        if (end == std::string_view::npos)
            break;
        adapted += '-';
        start = end + 1;
    }
    return adapted;
}
}
