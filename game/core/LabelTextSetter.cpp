#include "game/core/LabelTextSetter.h"

#include "game/core/TextSetter.h"

void LabelTextSetter::RefreshLabel()
{
    m_Label = TextSetter::ResolveText(m_TextId, static_cast<TextSetter::ForcedCase>(m_ForcedCase));
    ++m_ChangeCount;
}
