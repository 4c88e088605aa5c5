/*
 * Moves the object to the curve point for m_Time, and leaves it where it is while a node or handle
 * is missing.
 */
#include "game/presentation/scene/BezierFollower.h"

#include "game/presentation/scene/BezierSpline.h"

void BezierFollower::Update()
{
    if (!nodeA || !handleA || !nodeB || !handleB)
        return;
    transform().SetPosition(BezierSpline::Position(nodeA->transform().position(), handleA->transform().position(),
                                                   handleB->transform().position(), nodeB->transform().position(), m_Time));
}
