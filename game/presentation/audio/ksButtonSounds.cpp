/*
 * Puts a ButtonSfx on the buttons below a root, looking the clip up once and sharing it among
 * them. A button that already has a ButtonSfx keeps its own clip, so repeated calls add nothing
 * twice.
 */
#include "game/presentation/audio/ksButtonSounds.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/audio/ButtonSfx.h"
#include "game/presentation/audio/ksAudioLibrary.h"

void ksButtonSounds::AddTo(SceneObject* i_Root)
{
    if (!i_Root)
        return;
    const std::shared_ptr<AudioClip> click = ksAudioLibrary::Clip(s_ClickSound);
    for (UIButton* button : i_Root->GetComponentsInChildren<UIButton>(true))
    {
        SceneObject* object = button->gameObject();
        if (object->GetComponent<ButtonSfx>())
            continue;
        object->AddComponent<ButtonSfx>()->m_Clip = click;
    }
}
