/*
 * Looks up the label on its own object and fills it with the resolved text, counting each
 * successful fill.
 */
#include "game/core/text/LabelTextSetter.h"

#include "engine/scene/SceneObject.h"
#include "game/core/text/TextSetter.h"

void LabelTextSetter::RefreshLabel()
{
    m_Label = gameObject()->GetComponent<UILabel>();
    UILabel* label = m_Label.Get();
    if (!label)
        return;
    // The cast carries only the number across, so both enums must keep matching values.
    label->SetText(TextSetter::ResolveText(m_TextId, static_cast<TextSetter::ForcedCase>(m_ForcedCase)));
    ++m_ChangeCount;
}
