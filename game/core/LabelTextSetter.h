#pragma once
#include "engine/scene/Component.h"

#include <string>

// Sets the label of its own object to the main-language text of an id once, when created;
// later changes of the table or the main language do not reach it.
// The UI toolkit's label is not in the engine yet: until it is, the text is kept here
// (text()) and the change counter stands for the label's layout mark.
class LabelTextSetter : public Component
{
public:
    KS_CLONEABLE(LabelTextSetter)

    enum class ForcedCase
    {
        None = 0,
        UpperCase = 1,
        LowerCase = 2,
    };

    LabelTextSetter() = default;
    explicit LabelTextSetter(std::string i_TextId, ForcedCase i_ForcedCase = ForcedCase::None)
        : m_TextId(std::move(i_TextId)), m_ForcedCase(i_ForcedCase) {}

    const std::string& textId() const { return m_TextId; }
    ForcedCase forcedCase() const { return m_ForcedCase; }
    // The text written into the label.
    const std::string& text() const { return m_Label; }
    // How many times the label was marked changed for a new layout.
    int changeCount() const { return m_ChangeCount; }

protected:
    void Awake() override { RefreshLabel(); }

private:
    void RefreshLabel();

    std::string m_TextId;
    ForcedCase m_ForcedCase = ForcedCase::None;
    std::string m_Label;
    int m_ChangeCount = 0;
};
