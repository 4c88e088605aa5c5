/*
 * Lists thirty weapon ids in a fixed table: numbers 01 to 10 with Iron first, then the same ten
 * with Acog, then with Tele, so index 10 is Weap01_Acog.
 */
#pragma once
#include <array>
#include <string>

namespace Kestrune
{
// The built-in weapon ids: number, underscore, sight category.
class Weapon
{
public:
    static inline const std::array<std::string, 30> s_Id = {
        "Weap01_Iron", "Weap02_Iron", "Weap03_Iron", "Weap04_Iron", "Weap05_Iron", "Weap06_Iron", "Weap07_Iron", "Weap08_Iron",
        "Weap09_Iron", "Weap10_Iron", "Weap01_Acog", "Weap02_Acog", "Weap03_Acog", "Weap04_Acog", "Weap05_Acog", "Weap06_Acog",
        "Weap07_Acog", "Weap08_Acog", "Weap09_Acog", "Weap10_Acog", "Weap01_Tele", "Weap02_Tele", "Weap03_Tele", "Weap04_Tele",
        "Weap05_Tele", "Weap06_Tele", "Weap07_Tele", "Weap08_Tele", "Weap09_Tele", "Weap10_Tele"};
};
}
