#pragma once
#include <string>

namespace Kestrune
{
// Ids under which the persistent panels are registered with the static panel registry.
struct UIPanelId
{
    static inline const std::string s_PnlId_Loading = "pnl_loading";
    static inline const std::string s_PnlId_AchievementPopup = "pnl_achievement_popup";
    static inline const std::string s_PnlId_Dialog = "pnl_dialog";
    static inline const std::string s_PnlId_Effects = "pnl_effects";
    static inline const std::string s_PnlId_LoadingMatch = "pnl_loading_match";
    static inline const std::string s_PnlId_LoadingMenu = "pnl_loading_menu";
};
}
