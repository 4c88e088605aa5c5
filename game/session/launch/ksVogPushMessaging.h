#pragma once
#include "engine/scene/Component.h"

#include <string>

// Starts the push-messaging service beside the launch steps, in its first frame.
class ksVogPushMessaging : public Component
{
public:
    static inline std::string APP_ID = "5b0e7d1c-3f4a-4c29-9a8e-6d2f1b7c4e90";

protected:
    void Start() override;
};
