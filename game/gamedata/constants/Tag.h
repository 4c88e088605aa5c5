/*
 * Gives the scene object tags one spelling each, as inline strings shared by whatever code
 * includes them, so that tags are not retyped as literals.
 */
#pragma once
#include <string>

namespace Kestrune
{
// Object tags of the scenes.
class Tag
{
public:
    static inline const std::string s_Untagged = "Untagged";
    static inline const std::string s_MainCamera = "MainCamera";
    static inline const std::string s_Player = "Player";
    static inline const std::string s_Target = "Target";
    static inline const std::string s_Scenery = "Scenery";
    static inline const std::string s_Weapon = "Weapon";
    static inline const std::string s_UICamera = "UICamera";
};
}
