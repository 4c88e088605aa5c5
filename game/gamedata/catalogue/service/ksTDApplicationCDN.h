#pragma once
#include <optional>
#include <string>

// The content-delivery switch ("ApplicationCDN"). It keeps the last document read across a
// session restart.
class ksTDApplicationCDN
{
public:
    bool usePlayFab() const { return m_UsePlayFab; }
    void SetUsePlayFab(bool i_Value) { m_UsePlayFab = i_Value; }
    const std::string& externUrl() const { return m_ExternUrl; }
    void SetExternUrl(std::string i_Value) { m_ExternUrl = std::move(i_Value); }

    // Sets every field from the document's text (one JSON object); no document changes nothing.
    void Parse(const std::optional<std::string>& i_Text);

private:
    bool m_UsePlayFab = false;
    std::string m_ExternUrl;
};
