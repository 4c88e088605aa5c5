/*
 * Hands the application id to push messaging on start.
 */
#include "game/session/launch/ksVogPushMessaging.h"

#include "platform/push/PushMessaging.h"

void ksVogPushMessaging::Start() { PushMessaging::Get().Initialize(APP_ID); }
