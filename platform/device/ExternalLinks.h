#pragma once
#include <mutex>
#include <string>
#include <vector>

// Stand-in for the system's link opener (the store page, a web page): this machine opens no
// browser, so a link is only logged and kept, in order, for tests to read.
class ExternalLinks
{
public:
    static ExternalLinks& Get();

    void Open(const std::string& i_Url);
    std::vector<std::string> opened() const;
    void Reset();

private:
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Opened;
};
