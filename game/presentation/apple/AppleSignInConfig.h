#pragma once
#include "engine/resources/Resources.h"

#include <memory>
#include <string>

// Configuration of Sign in with Apple. It holds nothing yet; the adapter requires it to exist.
class AppleSignInConfig
{
public:
    static std::unique_ptr<AppleSignInConfig> Load(const std::string& i_Path)
    {
        if (!Resources::LoadJson(i_Path))
            return nullptr;
        return std::make_unique<AppleSignInConfig>();
    }
};
