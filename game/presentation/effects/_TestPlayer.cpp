/*
 * Polls two keys each update and drives the referenced effect, skipping the frame when it is gone.
 */
#include "game/presentation/effects/_TestPlayer.h"

#include "engine/core/Log.h"

void _TestPlayer::Update()
{
    Effect* played = effect.Get();
    if (!played)
        return;
    if (Input::GetKeyDown(playKey))
        played->Play([] { Log::Info("Effect completed"); });
    if (Input::GetKeyDown(stopKey))
        played->Stop();
}
