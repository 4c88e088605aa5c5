#pragma once
#include <memory>
#include <optional>
#include <string_view>

class Texture;

// The built-in record of the premium tournaments' presentation: the picture shown for an
// event whose own picture could not be downloaded.
class ksPremiumTournamentsDataDescriptor
{
public:
    const std::shared_ptr<Texture>& defaultEventIcon() const { return m_DefaultEventIcon; }
    void SetDefaultEventIcon(std::shared_ptr<Texture> i_Value) { m_DefaultEventIcon = std::move(i_Value); }

    // The record at a resource path; nothing when it is missing or not a JSON object.
    static std::optional<ksPremiumTournamentsDataDescriptor> Load(std::string_view i_Path);

private:
    std::shared_ptr<Texture> m_DefaultEventIcon;
};
