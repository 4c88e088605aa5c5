/*
 * Holds one address as a plain string that starts out empty, which is how isEmptyUrl() reports
 * none set.
 */
#pragma once
#include <string>

// Address of the player's profile picture.
class ksPDProfileImage
{
public:
    const std::string& url() const { return m_Url; }
    void SetUrl(std::string i_Url) { m_Url = std::move(i_Url); }
    bool isEmptyUrl() const { return m_Url.empty(); }
    void Clear() { m_Url.clear(); }

private:
    std::string m_Url;
};
