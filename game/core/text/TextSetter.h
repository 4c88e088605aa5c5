#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/text/TextElement.h"

#include <string>

// Sets the text element of its own object to the main-language text of an id once, when
// created; later changes of the table or the main language do not reach it.
class TextSetter : public Component
{
public:
    KS_CLONEABLE(TextSetter)

    enum class ForcedCase
    {
        None = 0,
        UpperCase = 1,
        LowerCase = 2,
    };

    TextSetter() = default;
    explicit TextSetter(std::string i_TextId, ForcedCase i_ForcedCase = ForcedCase::None)
        : m_TextId(std::move(i_TextId)), m_ForcedCase(i_ForcedCase) {}

    const std::string& textId() const { return m_TextId; }
    ForcedCase forcedCase() const { return m_ForcedCase; }

    // The main-language text of the id in the forced case, or the invalid marker when the
    // main language lacks the id.
    static std::string ResolveText(const std::string& i_TextId, ForcedCase i_ForcedCase);

protected:
    void Awake() override { RefreshLabel(); }

private:
    void RefreshLabel();

    std::string m_TextId;
    ForcedCase m_ForcedCase = ForcedCase::None;
    WeakRef<TextElement> m_Text;
};
