/*
 * Registers m_Renderer as an eraser with the main camera's OutlineCamera while enabled; if none is
 * found, it stays unbound until the next enable.
 */
#include "game/presentation/scene/OutlineEraser.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

void OutlineEraser::OnEnable()
{
    if (Camera* main = Camera::main())
        m_OutlineCamera = main->GetComponent<OutlineCamera>();
    OutlineCamera* camera = m_OutlineCamera.Get();
    if (!camera || m_Binded)
        return;
    camera->RegisterEraseRenderer(m_Renderer.Get());
    m_Binded = true;
}

void OutlineEraser::OnDisable()
{
    if (m_Binded)
        if (OutlineCamera* camera = m_OutlineCamera.Get())
            camera->UnregisterEraseRenderer(m_Renderer.Get());
    // Cleared even if the camera has gone, so the next enable can bind again.
    m_Binded = false;
    m_OutlineCamera.Reset();
}
