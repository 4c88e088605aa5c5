#pragma once
#include <string>

namespace Kestrune
{
// Progress steps of the tutorial as sent in its analytics events, and the achievement whose
// state says whether the tutorial is done (Locked: not yet).
class Tutorial
{
public:
    static inline const std::string s_Step1 = "Step1_MainMenu";
    static inline const std::string s_Step2 = "Step2_InGame";
    static inline const std::string s_Step3 = "Step3_StartTurn";
    static inline const std::string s_Step4 = "Step4_Fire";
    static inline const std::string s_Step5 = "Step5_Complete1";
    static inline const std::string s_Step9 = "Step9_EndTutorial";
    static inline const std::string s_AchievementId = "Ach029";
};
}
