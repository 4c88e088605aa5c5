#include "engine/core/TextCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TextCase, UpperAndLowerByCultureIndependentRules)
{
    struct Case
    {
        std::string text;
        std::string upper;
        std::string lower;
    };
    const std::vector<Case> cases = {
        {"Hello, World 42", "HELLO, WORLD 42", "hello, world 42"},
        {"çıkış", "ÇIKIŞ", "çıkış"},          // dotless i is one byte shorter in capitals
        {"İSTANBUL", "İSTANBUL", "istanbul"}, // and the dotted capital one byte shorter in small letters
        {"istanbul", "ISTANBUL", "istanbul"}, // the plain i stays culture-independent
        {"Ärger ÿ", "ÄRGER Ÿ", "ärger ÿ"},
        {"Ωμεγα Привет", "ΩΜΕΓΑ ПРИВЕТ", "ωμεγα привет"},
        {"日本 \xff\xc3", "日本 \xff\xc3", "日本 \xff\xc3"}, // other scripts and broken bytes stand as they are
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TextCase::ToUpperInvariant(c.text), c.upper) << c.text;
        EXPECT_EQ(TextCase::ToLowerInvariant(c.text), c.lower) << c.text;
    }
}
