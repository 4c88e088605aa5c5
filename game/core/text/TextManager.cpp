/*
 * Stores localised texts by language code and looks them up in the main language or in a named
 * one. Initialize has to come first, because additions and lookups are refused until then. A text
 * table passes through CSVReader into one temporary dictionary per language column, and
 * AddSupportedLanguage then stores or merges each. The static lookups forward to the singleton and
 * give an empty text or false when there is no instance.
 */
#include "game/core/text/TextManager.h"

#include "engine/resources/Resources.h"
#include "game/core/text/CSVReader.h"

#include <algorithm>

void TextManager::Initialize()
{
    // The list and the map are cleared together because each listed code must have a dictionary.
    // Tables have to be loaded again after this.
    m_SupportedLanguagesCode.clear();
    m_Languages.clear();
    m_Initialized = true;
}

void TextManager::LoadCSVFile(const std::string& i_ResourcePath)
{
    const auto text = Resources::LoadText(i_ResourcePath);
    if (!text)
        return;
    const std::vector<CSVRow> rows = CSVReader::Read(*text);
    // A vector rather than a map keeps the column order, which decides the index of newly added
    // languages: a header "TAG,en,#note,fr" adds "en" and then "fr".
    std::vector<std::pair<std::string, std::shared_ptr<Dictionary>>> byCode;
    for (const CSVRow& row : rows)
    {
        const std::string* id = row.Get(s_CSV_TextId);
        if (!id)
            continue;
        for (const auto& columnCell : row.cells)
        {
            // Not structured bindings: clang 14 cannot capture those in the lambda below.
            const auto& column = columnCell.first;
            const auto& cell = columnCell.second;
            // The id column is no language, and columns whose name starts with '#' are left out.
            if (column == s_CSV_TextId || column.starts_with('#'))
                continue;
            // A code gets its dictionary at its first cell. When an id occurs twice in the table,
            // the later row wins.
            auto it = std::find_if(byCode.begin(), byCode.end(), [&](const auto& entry) { return entry.first == column; });
            if (it == byCode.end())
                it = byCode.insert(byCode.end(), {column, std::make_shared<Dictionary>()});
            (*it->second)[*id] = cell;
        }
    }
    for (auto& [code, dictionary] : byCode)
        AddSupportedLanguage(code, std::move(dictionary));
}

void TextManager::AddSupportedLanguage(const std::string& i_LanguageCode, std::shared_ptr<Dictionary> i_Dictionary)
{
    // Also makes LoadCSVFile without effect before Initialize, although the table is still parsed.
    if (!m_Initialized || !i_Dictionary)
        return;
    if (auto it = m_Languages.find(i_LanguageCode); it != m_Languages.end())
    {
        // Merges into the existing object instead of replacing it, because m_MainLanguage may
        // share that object and would otherwise miss the new texts.
        for (const auto& [id, text] : *i_Dictionary)
            (*it->second)[id] = text;
        return;
    }
    m_SupportedLanguagesCode.push_back(i_LanguageCode);
    m_Languages.emplace(i_LanguageCode, std::move(i_Dictionary));
}

std::string TextManager::GetSupportedLanguageCode(int i_Index) const
{
    // Valid indices run from 0 to the count minus one; others give "" instead of reading outside
    // the vector.
    if (!m_Initialized || i_Index < 0 || i_Index >= supportedLanguageCount())
        return "";
    return m_SupportedLanguagesCode[static_cast<size_t>(i_Index)];
}

bool TextManager::IsLanguageSupported(const std::string& i_LanguageCode) const
{
    return m_Initialized && m_Languages.contains(i_LanguageCode);
}

void TextManager::SetMainLanguage(const std::string& i_LanguageCode)
{
    if (!m_Initialized)
        return;
    // Must precede the at() call below, which throws for an unknown code.
    if (!m_Languages.contains(i_LanguageCode))
        AddSupportedLanguage(i_LanguageCode, std::make_shared<Dictionary>());
    m_MainLanguageCode = i_LanguageCode;
    m_MainLanguage = m_Languages.at(i_LanguageCode);
}

const TextManager::Dictionary* TextManager::Find(const std::string& i_LanguageCode) const
{
    auto it = m_Languages.find(i_LanguageCode);
    return it == m_Languages.end() ? nullptr : it->second.get();
}

bool TextManager::TryGetLocalizedText(const std::string& i_Label, std::string& o_LocalizedText) const
{
    // Cleared before the lookup, so the id and the output must be separate strings.
    o_LocalizedText.clear();
    if (!m_Initialized || !m_MainLanguage)
        return false;
    auto it = m_MainLanguage->find(i_Label);
    if (it == m_MainLanguage->end())
        return false;
    o_LocalizedText = it->second;
    return true;
}

bool TextManager::TryGetLocalizedText(const std::string& i_LanguageCode, const std::string& i_Label, std::string& o_LocalizedText) const
{
    o_LocalizedText.clear();
    if (!m_Initialized)
        return false;
    // Needs no main language, unlike the overload above.
    const Dictionary* dictionary = Find(i_LanguageCode);
    if (!dictionary)
        return false;
    auto it = dictionary->find(i_Label);
    if (it == dictionary->end())
        return false;
    o_LocalizedText = it->second;
    return true;
}

// The result can be dropped because a failed lookup leaves the text empty. An id stored with an
// empty text looks the same as an absent one; TryGetLocalizedText tells them apart.
std::string TextManager::GetLocalizedText(const std::string& i_Label) const
{
    std::string text;
    TryGetLocalizedText(i_Label, text);
    return text;
}

std::string TextManager::GetLocalizedText(const std::string& i_LanguageCode, const std::string& i_Label) const
{
    std::string text;
    TryGetLocalizedText(i_LanguageCode, i_Label, text);
    return text;
}

bool TextManager::initializedMain()
{
    const TextManager* manager = Instance();
    return manager && manager->initialized();
}

std::string TextManager::GetLocalizedTextMain(const std::string& i_Id)
{
    const TextManager* manager = Instance();
    return manager ? manager->GetLocalizedText(i_Id) : std::string();
}

std::string TextManager::GetLocalizedTextMain(const std::string& i_LanguageCode, const std::string& i_Id)
{
    const TextManager* manager = Instance();
    return manager ? manager->GetLocalizedText(i_LanguageCode, i_Id) : std::string();
}

bool TextManager::TryGetLocalizedTextMain(const std::string& i_Id, std::string& o_LocalizedText)
{
    // Needed here too: without an instance the member function, which also clears, is not called.
    o_LocalizedText.clear();
    const TextManager* manager = Instance();
    return manager && manager->TryGetLocalizedText(i_Id, o_LocalizedText);
}

bool TextManager::TryGetLocalizedTextMain(const std::string& i_LanguageCode, const std::string& i_Id, std::string& o_LocalizedText)
{
    o_LocalizedText.clear();
    const TextManager* manager = Instance();
    return manager && manager->TryGetLocalizedText(i_LanguageCode, i_Id, o_LocalizedText);
}
