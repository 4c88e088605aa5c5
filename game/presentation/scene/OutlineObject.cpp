/*
 * Registers m_Renderer for outlining with the main camera's OutlineCamera on enable and withdraws
 * it on disable; m_Binded records whether there is anything to withdraw.
 */
#include "game/presentation/scene/OutlineObject.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

void OutlineObject::OnEnable()
{
    if (Camera* main = Camera::main())
        m_OutlineCamera = main->GetComponent<OutlineCamera>();
    OutlineCamera* camera = m_OutlineCamera.Get();
    if (!camera || m_Binded)
        return;
    camera->RegisterOutlineRenderer(m_Renderer.Get());
    m_Binded = true;
}

void OutlineObject::OnDisable()
{
    if (m_Binded)
        if (OutlineCamera* camera = m_OutlineCamera.Get())
            camera->UnregisterOutlineRenderer(m_Renderer.Get());
    m_Binded = false;
    // Forgetting the camera lets the next enable bind to whichever one is main then.
    m_OutlineCamera.Reset();
}
