#pragma once
#include <string>

class UILabel;

// Text of a UI label on demand. A missing label is ignored.
class LabelTextUtils
{
public:
    // The main-language text of the id, "" when absent.
    static void SetText(UILabel* i_Label, const std::string& i_TextId);
    static void SetText(UILabel* i_Label, const std::string& i_LanguageCode, const std::string& i_TextId);
};
