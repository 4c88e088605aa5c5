#include "game/match/hud/panels/ksPnlShotHelp.h"

void ksPnlShotHelp::PointTo(Vector3 i_Direction)
{
    SceneObject* root = m_Root.Get();
    if (!root)
        return;
    const Vector3 up{i_Direction.x, i_Direction.y, 0.0f};
    if (up.sqrMagnitude() < 1e-12f)
        return; // no direction across the view: keep the last one
    root->transform().SetRotation(Quaternion::LookRotation({0.0f, 0.0f, 1.0f}, up));
}
