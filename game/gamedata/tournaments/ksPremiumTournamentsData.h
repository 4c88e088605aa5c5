#pragma once
#include <memory>
#include <string_view>

class Texture;

// Presentation data of the premium tournaments from their built-in descriptor.
class ksPremiumTournamentsData
{
public:
    // Copies the descriptor's default event picture; without a descriptor at the path the
    // picture stays none and the screens keep their own placeholder.
    void Initialize(std::string_view i_Path);
    const std::shared_ptr<Texture>& defaultEventIcon() const { return m_DefaultEventIcon; }

private:
    std::shared_ptr<Texture> m_DefaultEventIcon;
};
