#pragma once
#include "game/core/runtime/Singleton.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The table of localised texts: per language code a dictionary from text id to text, and
// one main language in which every ordinary lookup is made (no fallback to another one).
class TextManager : public Singleton<TextManager>
{
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    // The name of the id column of a text table.
    static inline const std::string s_CSV_TextId = "TAG";
    // Shown by the text setters for an id the main language lacks.

    void Initialize();
    bool initialized() const { return m_Initialized; }
    int supportedLanguageCount() const { return static_cast<int>(m_SupportedLanguagesCode.size()); }
    std::string mainLanguageCode() const { return m_MainLanguageCode; }

    // Merges the text table resource at the path; a missing or malformed one changes nothing.
    void LoadCSVFile(const std::string& i_ResourcePath);
    // A new code takes the dictionary itself; a known one gets its texts merged in, replacing
    // texts of equal ids. Ignored without a dictionary.
    void AddSupportedLanguage(const std::string& i_LanguageCode, std::shared_ptr<Dictionary> i_Dictionary);
    std::string GetSupportedLanguageCode(int i_Index) const;
    bool IsLanguageSupported(const std::string& i_LanguageCode) const;
    // A code without texts yet is added with an empty dictionary that later merges fill.
    void SetMainLanguage(const std::string& i_LanguageCode);

    // "" when the id is absent, before a main language is chosen, or while uninitialised.
    std::string GetLocalizedText(const std::string& i_Label) const;
    std::string GetLocalizedText(const std::string& i_LanguageCode, const std::string& i_Label) const;
    bool TryGetLocalizedText(const std::string& i_Label, std::string& o_LocalizedText) const;
    bool TryGetLocalizedText(const std::string& i_LanguageCode, const std::string& i_Label, std::string& o_LocalizedText) const;

    static bool initializedMain();
    KS_TWIN(supportedLanguageCount)
    KS_TWIN(mainLanguageCode)
    KS_TWIN(Initialize)
    KS_TWIN(LoadCSVFile)
    KS_TWIN(AddSupportedLanguage)
    KS_TWIN(GetSupportedLanguageCode)
    KS_TWIN(IsLanguageSupported)
    KS_TWIN(SetMainLanguage)
    static std::string GetLocalizedTextMain(const std::string& i_Id);
    static std::string GetLocalizedTextMain(const std::string& i_LanguageCode, const std::string& i_Id);
    static bool TryGetLocalizedTextMain(const std::string& i_Id, std::string& o_LocalizedText);
    static bool TryGetLocalizedTextMain(const std::string& i_LanguageCode, const std::string& i_Id, std::string& o_LocalizedText);

private:
    const Dictionary* Find(const std::string& i_LanguageCode) const;

    bool m_Initialized = false;
    std::vector<std::string> m_SupportedLanguagesCode;
    std::unordered_map<std::string, std::shared_ptr<Dictionary>> m_Languages;
    std::string m_MainLanguageCode;
    // One of the dictionaries of m_Languages, so texts merged into it are seen at once.
    std::shared_ptr<Dictionary> m_MainLanguage;
};
