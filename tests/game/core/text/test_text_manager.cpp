/*
 * Follows localized text from CSV source to screen element. The reader turns a table into rows of
 * header and cell pairs, the text manager gathers them into one dictionary per language column,
 * and setters and helpers write the looked-up text into text elements and labels. The manager
 * works only between InitializeMain and the destruction of its object; outside that span it
 * ignores changes and answers with empty values. Lookups without a language code use the main
 * language, which may be chosen before or after its texts arrive.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextElement.h"
#include "game/core/text/CSVReader.h"
#include "engine/ui/UILabel.h"
#include "game/core/text/LabelTextSetter.h"
#include "game/core/text/LabelTextUtils.h"
#include "game/core/text/StringUtils.h"
#include "game/core/text/TextManager.h"
#include "game/core/text/TextSetter.h"
#include "game/core/text/TextUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace
{
using Cells = std::vector<std::pair<std::string, std::string>>;

// Reduces rows to their cells, so that comparing them checks the column order as well, and also
// that a missing cell is absent and not empty.
std::vector<Cells> CellsOf(const std::vector<CSVRow>& i_Rows)
{
    std::vector<Cells> out;
    for (const CSVRow& row : i_Rows)
        out.push_back(row.cells);
    return out;
}

// One table text with the rows it should give; name is printed when the comparison fails.
struct CsvCase
{
    const char* name;
    std::string text;
    std::vector<Cells> rows;
};

// A data folder of its own, so fixture tables never touch the built-in ones.
class TextTable : public ::testing::Test
{
protected:
    // The folder is made before the engine, which receives it as its data root. Files that a test
    // writes later are still found, because tables are read only when a load is asked for.
    void SetUp() override
    {
        fs::create_directories(m_Dir / "Data/Text");
        m_Engine = std::make_unique<Engine>(Engine::Config{&m_Clock, m_Dir.string()});
    }
    void TearDown() override
    {
        m_Engine.reset();
        fs::remove_all(m_Dir);
    }
    void WriteTable(const std::string& i_Name, const std::string& i_Text)
    {
        // Binary mode keeps line breaks exactly as given. The extension is added here, and
        // LoadCSVFile is likewise called with a path that has none.
        std::ofstream(m_Dir / "Data/Text" / (i_Name + ".csv"), std::ios::binary) << i_Text;
    }
    // Returns the manager ready for use. Tests about the state before InitializeMain fetch the
    // instance themselves.
    TextManager& Initialised()
    {
        TextManager::InitializeMain();
        return *TextManager::Instance();
    }

    fs::path m_Dir = fs::temp_directory_path() / ("ks_text_" + std::to_string(::getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ManualClock m_Clock;
    std::unique_ptr<Engine> m_Engine;
};

// Builds a shared dictionary, the form in which the manager takes over texts.
std::shared_ptr<TextManager::Dictionary> Dict(std::initializer_list<std::pair<const std::string, std::string>> i_Entries)
{
    return std::make_shared<TextManager::Dictionary>(i_Entries);
}
}

TEST(CSVReaderTest, ReadsCellsByHeader)
{
    // A comma splits a line only if an even number of quotes follows it in that line. In the
    // quoted case six quotes follow the first comma, which splits, and one follows the second,
    // which does not. In "a, x 5\" y" one quote follows the comma, so the whole line becomes the
    // TAG cell. Cells beyond the header are dropped, and a short line simply has fewer pairs.
    const std::vector<CsvCase> cases = {
        {"plain", "TAG,en\nhi,Hello\n", {{{"TAG", "hi"}, {"en", "Hello"}}}},
        {"every line break kind", "TAG,en\r\na,A\n\rb,B\rc,C\nd,D",
         {{{"TAG", "a"}, {"en", "A"}}, {{"TAG", "b"}, {"en", "B"}}, {{"TAG", "c"}, {"en", "C"}}, {{"TAG", "d"}, {"en", "D"}}}},
        {"quoted comma, doubled quotes kept doubled", "TAG,en\nq,\"Say \"\"hi\"\", then go\"\n",
         {{{"TAG", "q"}, {"en", "Say \"\"hi\"\", then go"}}}},
        {"backslashes dropped", "TAG,en\np,C:\\dir\\file\\n\n", {{{"TAG", "p"}, {"en", "C:dirfilen"}}}},
        {"empty first cell and empty line skipped", "TAG,en\n,x\n\nk,K\n", {{{"TAG", "k"}, {"en", "K"}}}},
        {"short line and extra cells", "TAG,en,it\na,A\nb,B,I,extra\n",
         {{{"TAG", "a"}, {"en", "A"}}, {{"TAG", "b"}, {"en", "B"}, {"it", "I"}}}},
        {"repeated column keeps later cell", "TAG,en,en\na,first,second\n", {{{"TAG", "a"}, {"en", "second"}}}},
        {"blanks kept, a stray quote keeps the commas before it", "TAG,en\na, x 5\" y \nb, x \n", {{{"TAG", "a, x 5\" y "}}, {{"TAG", "b"}, {"en", " x "}}}},
        {"header only", "TAG,en\n", {}},
        {"empty text", "", {}},
    };
    for (const CsvCase& c : cases)
        EXPECT_EQ(CellsOf(CSVReader::Read(c.text)), c.rows) << c.name;
}

// Lines with odd quotes read by the split rule, as every other reader of these tables reads
// them: nothing is refused, and a stray quote costs at most its own line.
TEST(CSVReaderTest, OddQuotesReadByTheSplitRuleAndCostOnlyTheirLine)
{
    // Lines are separated before quotes are looked at, so an open quote cannot reach the next
    // line. In odd,"a"b two quotes follow the comma: it splits, and the cell loses its opening
    // quote but keeps the inner one. In c,C" one quote follows, so the line stays a single cell
    // and loses only the quote at its end. The row of quotes stays although its first cell ends up
    // empty, while the bare empty cell of the previous test drops its row.
    const std::vector<CsvCase> cases = {
        {"text after a closing quote", "TAG,en\nodd,\"a\"b\nc,C\n", {{{"TAG", "odd"}, {"en", "a\"b"}}, {{"TAG", "c"}, {"en", "C"}}}},
        {"a stray opening quote closed on a later line swallows nothing", "TAG,en\na,\"never closed\nb,B\nc,C\"\n",
         {{{"TAG", "a,\"never closed"}}, {{"TAG", "b"}, {"en", "B"}}, {{"TAG", "c,C"}}}},
        {"a quoted cell does not span lines", "TAG,en\nm,\"one\r\ntwo\"\nn,N\n",
         {{{"TAG", "m,\"one"}}, {{"TAG", "two"}}, {{"TAG", "n"}, {"en", "N"}}}},
        {"quotes only", "TAG,en\n\"\"\"\",\"\"\n", {{{"TAG", ""}, {"en", ""}}}},
    };
    for (const CsvCase& c : cases)
    {
        // A fresh capture for each case shows that odd quotes are read without any log line
        // mentioning CSV.
        LogCapture log;
        EXPECT_EQ(CellsOf(CSVReader::Read(c.text)), c.rows) << c.name;
        EXPECT_FALSE(log.Contains("CSV")) << c.name;
    }
}

TEST_F(TextTable, LoadsLanguagesInColumnOrderSkippingCommentColumns)
{
    // The # column is left out, so "it" becomes language 1 and not 2. The hello id comes twice to
    // test replacement, and bye has an empty Italian cell.
    WriteTable("T", "TAG,en,#note,it\nhello,Hello,x,Ciao\nbye,Bye,,\nhello,Hi,,Salve\n");
    TextManager& texts = Initialised();
    texts.LoadCSVFile("Data/Text/T");
    ASSERT_EQ(texts.supportedLanguageCount(), 2);
    EXPECT_EQ(texts.GetSupportedLanguageCode(0), "en");
    EXPECT_EQ(texts.GetSupportedLanguageCode(1), "it");
    // An index past the end or below zero gives an empty code.
    EXPECT_EQ(texts.GetSupportedLanguageCode(2), "");
    EXPECT_EQ(texts.GetSupportedLanguageCode(-1), "");
    EXPECT_FALSE(texts.IsLanguageSupported("#note"));
    EXPECT_EQ(texts.GetLocalizedText("en", "hello"), "Hi") << "a later row of the same id replaces the text";
    EXPECT_EQ(texts.GetLocalizedText("it", "hello"), "Salve");
    EXPECT_EQ(texts.GetLocalizedText("it", "bye"), "");
    // The plain lookup gives an empty text both for an empty cell and for an unknown id; only the
    // TryGet form tells the two apart.
    std::string out = "stale";
    EXPECT_TRUE(texts.TryGetLocalizedText("it", "bye", out)) << "an empty cell is still a text";
    EXPECT_EQ(texts.GetLocalizedText("hello"), "") << "no main language chosen yet";
    texts.SetMainLanguage("en");
    EXPECT_EQ(TextManager::GetLocalizedTextMain("hello"), "Hi");
    EXPECT_EQ(TextManager::GetLocalizedTextMain("missing"), "");
    EXPECT_EQ(TextManager::mainLanguageCodeMain(), "en");
}

TEST_F(TextTable, MissingOrHeaderOnlyTableChangesNothingAndAMalformedLineCostsOnlyItself)
{
    TextManager& texts = Initialised();
    // Added before the three loads, so the checks below can tell whether any of them disturbed
    // existing texts.
    texts.AddSupportedLanguage("en", Dict({{"a", "A"}}));
    WriteTable("HeaderOnly", "TAG,en,fr\n");
    // In the b line a single quote follows the comma, so it does not split and the line has no
    // "en" cell. The c line is sound and has an empty French cell, which is enough to bring in
    // "fr".
    WriteTable("Broken", "TAG,en,fr\nb,\"unclosed\nc,C,\n");
    texts.LoadCSVFile("Data/Text/Missing");
    texts.LoadCSVFile("Data/Text/HeaderOnly");
    texts.LoadCSVFile("Data/Text/Broken");
    EXPECT_EQ(texts.supportedLanguageCount(), 2) << "the good line still brings its languages";
    EXPECT_EQ(texts.GetLocalizedText("en", "a"), "A");
    EXPECT_EQ(texts.GetLocalizedText("en", "c"), "C");
    EXPECT_EQ(texts.GetLocalizedText("en", "b"), "") << "the line with a stray quote gives no text of its own";
}

TEST_F(TextTable, MergesKnownLanguageAndAdoptsNewDictionary)
{
    TextManager& texts = Initialised();
    // The pointer is kept because the manager adopts this very dictionary: the later merge must
    // show up in it. Merging replaces b, adds c and leaves a alone.
    auto en = Dict({{"a", "A"}, {"b", "B"}});
    texts.AddSupportedLanguage("en", en);
    texts.SetMainLanguage("en");
    texts.AddSupportedLanguage("en", Dict({{"b", "B2"}, {"c", "C"}}));
    EXPECT_EQ(texts.supportedLanguageCount(), 1);
    EXPECT_EQ(texts.GetLocalizedText("a"), "A");
    EXPECT_EQ(texts.GetLocalizedText("b"), "B2");
    EXPECT_EQ(texts.GetLocalizedText("c"), "C");
    EXPECT_EQ((*en)["c"], "C") << "the first dictionary of a code is the table's own";
    // A null dictionary is ignored and does not register its language.
    texts.AddSupportedLanguage("fr", nullptr);
    EXPECT_FALSE(texts.IsLanguageSupported("fr"));
}

TEST_F(TextTable, MainLanguageWithoutTextsFillsLater)
{
    TextManager& texts = Initialised();
    // Choosing an unknown code registers it with no texts, so the later AddSupportedLanguage
    // merges into it.
    texts.SetMainLanguage("xx");
    EXPECT_TRUE(texts.IsLanguageSupported("xx"));
    EXPECT_EQ(texts.GetLocalizedText("hello"), "");
    SceneObject* o = SceneObject::Create("label");
    UILabel* label = o->AddComponent<UILabel>();
    // The setter looks up its text as it is added, so the label has to be on the object first.
    // With no text for the id it writes the invalid marker.
    o->AddComponent<LabelTextSetter>("hello");
    EXPECT_EQ(label->text(), StringUtils::s_INVALID);
    texts.AddSupportedLanguage("xx", Dict({{"hello", "Hallo"}}));
    EXPECT_EQ(texts.GetLocalizedText("hello"), "Hallo");
    EXPECT_EQ(label->text(), StringUtils::s_INVALID) << "setters run only when created";
}

TEST_F(TextTable, EverythingIsNeutralBeforeInitialize)
{
    // The instance exists before InitializeMain, so these calls reach it and must be dropped, not
    // kept for later.
    TextManager& texts = *TextManager::Instance();
    texts.AddSupportedLanguage("en", Dict({{"a", "A"}}));
    texts.SetMainLanguage("en");
    EXPECT_FALSE(TextManager::initializedMain());
    EXPECT_EQ(TextManager::supportedLanguageCountMain(), 0);
    EXPECT_FALSE(TextManager::IsLanguageSupportedMain("en"));
    EXPECT_EQ(TextManager::GetLocalizedTextMain("a"), "");
    std::string out = "stale";
    // A failed lookup also clears the output, so no earlier text is left in it.
    EXPECT_FALSE(TextManager::TryGetLocalizedTextMain("en", "a", out));
    EXPECT_EQ(out, "");
}

TEST_F(TextTable, TwinsAreNeutralOnceTheServiceIsGone)
{
    TextManager::InitializeMain();
    // The language is chosen before its dictionary comes, and the lookup below works all the same.
    TextManager::SetMainLanguageMain("en");
    TextManager::AddSupportedLanguageMain("en", Dict({{"a", "A"}}));
    ASSERT_EQ(TextManager::GetLocalizedTextMain("a"), "A");
    // The engine step completes the destruction; from then on the twins find no instance and must
    // answer on their own.
    Object::Destroy(TextManager::Instance()->gameObject());
    m_Engine->Step(0.1f);
    EXPECT_EQ(TextManager::Instance(), nullptr);
    EXPECT_FALSE(TextManager::initializedMain());
    EXPECT_EQ(TextManager::GetLocalizedTextMain("a"), "");
    EXPECT_EQ(TextManager::GetSupportedLanguageCodeMain(0), "");
    std::string out = "stale";
    EXPECT_FALSE(TextManager::TryGetLocalizedTextMain("a", out));
    EXPECT_EQ(out, "");
}

TEST_F(TextTable, SettersWriteCasedTextOrInvalidMarker)
{
    TextManager::InitializeMain();
    // Holds letters outside ASCII on purpose: forcing the case must turn ç into Ç and Д into д,
    // which byte-wise ASCII conversion would leave as they are.
    TextManager::AddSupportedLanguageMain("en", Dict({{"go", "Ready, ça va? Дa"}}));
    TextManager::SetMainLanguageMain("en");
    struct Case
    {
        std::string id;
        TextSetter::ForcedCase forced;
        std::string expected;
    };
    // The forced case applies to whatever is written, the marker included, so an absent id in
    // upper case shows A32BFD9E.
    const std::vector<Case> cases = {
        {"go", TextSetter::ForcedCase::None, "Ready, ça va? Дa"},
        {"go", TextSetter::ForcedCase::UpperCase, "READY, ÇA VA? ДA"},
        {"go", TextSetter::ForcedCase::LowerCase, "ready, ça va? дa"},
        {"absent", TextSetter::ForcedCase::UpperCase, "A32BFD9E"},
        {"absent", TextSetter::ForcedCase::None, "a32bfd9e"},
    };
    for (const Case& c : cases)
    {
        SceneObject* o = SceneObject::Create("text");
        // The element is added before its setter, because the setter writes once, at the moment it
        // is added.
        TextElement* element = o->AddComponent<TextElement>();
        o->AddComponent<TextSetter>(c.id, c.forced);
        EXPECT_EQ(element->text(), c.expected) << c.id;
        UILabel* uiLabel = o->AddComponent<UILabel>();
        // The cast relies on both ForcedCase enums giving the same number to the same name;
        // reordering one of them would break this loop.
        LabelTextSetter* label = o->AddComponent<LabelTextSetter>(c.id, static_cast<LabelTextSetter::ForcedCase>(c.forced));
        EXPECT_EQ(label->label(), uiLabel);
        EXPECT_EQ(uiLabel->text(), c.expected) << c.id;
        // Exactly one write happens on creation, also when the marker is written.
        EXPECT_EQ(label->changeCount(), 1);
    }
    // A setter without a text element or label on its object does nothing.
    SceneObject::Create("bare")->AddComponent<TextSetter>("go");
    EXPECT_EQ(SceneObject::Create("bare label")->AddComponent<LabelTextSetter>("go")->changeCount(), 0);
}

TEST_F(TextTable, TextUtilsSetTextAndColour)
{
    TextManager::InitializeMain();
    TextManager::AddSupportedLanguageMain("en", Dict({{"a", "A"}}));
    TextManager::AddSupportedLanguageMain("it", Dict({{"a", "Ai"}}));
    TextManager::SetMainLanguageMain("en");
    TextElement* text = SceneObject::Create("t")->AddComponent<TextElement>();
    TextUtils::SetText(text, "a");
    EXPECT_EQ(text->text(), "A");
    // With three arguments the language code comes before the id, and the main language plays no
    // part.
    TextUtils::SetText(text, "it", "a");
    EXPECT_EQ(text->text(), "Ai");
    // An unknown id empties the text here, whereas the setter components write the invalid marker.
    TextUtils::SetText(text, "missing");
    EXPECT_EQ(text->text(), "");
    text->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    // Red, green and blue come from the new colour, but the alpha stays at the element's 0.4 and
    // the 0.9 passed in is ignored.
    TextUtils::SetColorWithoutAlpha(text, Color{1, 0, 0, 0.9f});
    EXPECT_EQ(text->color(), (Color{1, 0, 0, 0.4f}));
    TextUtils::SetColorAlpha(text, 0.5f);
    EXPECT_EQ(text->color(), (Color{1, 0, 0, 0.5f}));
    // A null element must be accepted; there is no result to compare, so the check is that these
    // calls return.
    TextUtils::SetText(nullptr, "a");
    TextUtils::SetColorAlpha(nullptr, 1.0f);

    UILabel* label = SceneObject::Create("l")->AddComponent<UILabel>();
    LabelTextUtils::SetText(label, "a");
    EXPECT_EQ(label->text(), "A");
    LabelTextUtils::SetText(label, "it", "a");
    EXPECT_EQ(label->text(), "Ai");
    LabelTextUtils::SetText(label, "missing");
    EXPECT_EQ(label->text(), "");
    LabelTextUtils::SetText(nullptr, "a");
}

TEST(BuiltInTextTable, LoadsWithEnglishTexts)
{
    // No data folder is given to this engine, so the load below takes the table from the default
    // place and not from a fixture.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    TextManager::InitializeMain();
    // Capturing starts before the load, so a complaint about a malformed line would be seen.
    LogCapture log;
    TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
    TextManager::SetMainLanguageMain("en");
    EXPECT_FALSE(log.Contains("malformed"));
    EXPECT_EQ(TextManager::supportedLanguageCountMain(), 1) << "the comment column is no language";
    // An unknown id and an empty cell both give an empty text, so this check demands that each id
    // exists and has English wording.
    for (const char* id : {"lbl_common_retry", "lbl_title_error_connection", "lbl_message_error_connection", "lbl_data_error_title",
                           "lbl_data_error_message", "lbl_notauthenticated_title", "lbl_notauthenticated_message", "lbl_common_restart"})
        EXPECT_NE(TextManager::GetLocalizedTextMain(id), "") << id;
}
