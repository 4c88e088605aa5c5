#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"

#include <string>

// Sets the UI label of its own object to the main-language text of an id once, when
// created; later changes of the table or the main language do not reach it.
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
    UILabel* label() const { return m_Label.Get(); }
    // How many times the label was marked changed for a new layout. The engine lays labels
    // out when it draws them, so the count is all the mark amounts to.
    int changeCount() const { return m_ChangeCount; }

protected:
    void Awake() override { RefreshLabel(); }

private:
    void RefreshLabel();

    std::string m_TextId;
    ForcedCase m_ForcedCase = ForcedCase::None;
    WeakRef<UILabel> m_Label;
    int m_ChangeCount = 0;
};
