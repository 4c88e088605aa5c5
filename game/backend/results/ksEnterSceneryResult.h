#pragma once
#include <nlohmann/json.hpp>

#include <optional>

// Answer of "EnterScenery": code 0 entered (fee charged), 1 data out of step, 2 failed.
class ksEnterSceneryResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksEnterSceneryResult> Build(const nlohmann::json* i_Result);

    int code() const { return m_Code; }
    void SetCode(int i_Code) { m_Code = i_Code; }
    int entryFeePayed() const { return m_EntryFeePayed; }
    void SetEntryFeePayed(int i_EntryFeePayed) { m_EntryFeePayed = i_EntryFeePayed; }

private:
    int m_Code = 0;
    int m_EntryFeePayed = 0;
};
