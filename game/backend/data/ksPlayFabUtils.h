#pragma once
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "game/backend/data/PlayFabUtils.h"

#include <cstdint>
#include <string>
#include <string_view>

// Readers of one value of a back-end document by key. The back end sends most numbers and
// booleans as text; a missing value (no object, no key, or null) gives the neutral result.
// A value of the wrong JSON kind throws JsonReadError, a malformed colour FormatError; the
// caller then abandons the document. Numbers and dates are read in one invariant form.
class ksPlayFabUtils
{
public:
    // "" when missing; throws for anything but a text.
    template <KsJson Json>
    static std::string ReadString(const Json* i_Object, std::string_view i_Key);
    // A text of an optional sign and decimal digits (white space around allowed), 0 when it
    // does not parse or passes 32 bits; throws for anything but a text.
    template <KsJson Json>
    static int32_t ReadInt(const Json* i_Object, std::string_view i_Key);
    // A text with "." as decimal point, an optional exponent, sign in front or behind, or
    // parentheses for a negative; 0 when it does not parse (group separators included, so
    // "1,5" is never 15). JSON numbers by value, booleans as 1 and 0; throws for objects and arrays.
    template <KsJson Json>
    static float ReadFloat(const Json* i_Object, std::string_view i_Key);
    // "true" or "false" in any case, white space ignored; false for other texts; throws for
    // anything but a text.
    template <KsJson Json>
    static bool ReadBool(const Json* i_Object, std::string_view i_Key);
    // The value's text form as RRGGBB (optional "#", alpha 1); white when missing or empty.
    template <KsJson Json>
    static Color ReadColor(const Json* i_Object, std::string_view i_Key);
    // An ISO 8601 text; the minimum date when missing, empty or not a date. A text without a
    // zone is read as UTC. With i_ToUniversal the instant is given in UTC; without it a text
    // with a zone gives device local time. Throws for anything but a text.
    template <KsJson Json>
    static DateTime ReadDate(const Json* i_Object, std::string_view i_Key, bool i_ToUniversal);

    template <KsJson Json>
    static std::string ReadString(const Json& i_Object, std::string_view i_Key) { return ReadString(&i_Object, i_Key); }
    template <KsJson Json>
    static int32_t ReadInt(const Json& i_Object, std::string_view i_Key) { return ReadInt(&i_Object, i_Key); }
    template <KsJson Json>
    static float ReadFloat(const Json& i_Object, std::string_view i_Key) { return ReadFloat(&i_Object, i_Key); }
    template <KsJson Json>
    static bool ReadBool(const Json& i_Object, std::string_view i_Key) { return ReadBool(&i_Object, i_Key); }
    template <KsJson Json>
    static Color ReadColor(const Json& i_Object, std::string_view i_Key) { return ReadColor(&i_Object, i_Key); }
    template <KsJson Json>
    static DateTime ReadDate(const Json& i_Object, std::string_view i_Key, bool i_ToUniversal)
    {
        return ReadDate(&i_Object, i_Key, i_ToUniversal);
    }

    // The text parsers on their own, for values already taken out of a document.
    static int32_t ParseInt(std::string_view i_Text);
    static float ParseFloat(std::string_view i_Text);
    static bool ParseBool(std::string_view i_Text);
    static DateTime ParseDate(std::string_view i_Text, bool i_ToUniversal);
};
