#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Answer of "CheckClientVersion": "FAIL" when the client is too old.
class ksCheckClientVersionResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksCheckClientVersionResult> Build(const nlohmann::json* i_Result);

    const std::optional<std::string>& code() const { return m_Code; }
    void SetCode(std::optional<std::string> i_Code) { m_Code = std::move(i_Code); }

private:
    std::optional<std::string> m_Code = std::string();
};
