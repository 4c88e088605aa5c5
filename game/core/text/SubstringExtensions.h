#pragma once
#include <string>
#include <string_view>

// Cut-outs of a text around marker texts; "" whenever a marker is absent.
class SubstringExtensions
{
public:
    // After the first a and before the last b; "" when that part is empty or reversed.
    static std::string Between(std::string_view i_Value, std::string_view i_A, std::string_view i_B);
    // Before the first a.
    static std::string Before(std::string_view i_Value, std::string_view i_A);
    // After the last a.
    static std::string After(std::string_view i_Value, std::string_view i_A);
};
