/*
 * Stores a picture and its address side by side without linking them. Setting a new address keeps
 * the old picture, so a writer that changes one has to replace the other as well.
 */
#pragma once
#include "game/core/runtime/GameModule.h"

#include <memory>
#include <string>

class Texture;

// The local player's profile picture: its address and the downloaded picture.
class ksPlayerModule : public GameModule
{
public:
    const std::string& playerIconUrl() const { return m_PlayerIconUrl; }
    void SetPlayerIconUrl(std::string i_Value) { m_PlayerIconUrl = std::move(i_Value); }
    const std::shared_ptr<Texture>& playerIcon() const { return m_PlayerIcon; }
    void SetPlayerIcon(std::shared_ptr<Texture> i_Value) { m_PlayerIcon = std::move(i_Value); }

private:
    std::string m_PlayerIconUrl;
    std::shared_ptr<Texture> m_PlayerIcon;
};
