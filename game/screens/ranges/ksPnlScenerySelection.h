#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/ranges/ksUIScenery.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The range cards of each sight category, one grid per category in one scroll view; the first
// showing of a category (or every one, when asked) centres the list on the range picked last.
// The cards are built once, at creation, from the title data loaded then.
class ksPnlScenerySelection : public ksUIPanel
{
public:
    struct ContentGrid
    {
        Kestrune::GameCategory m_Category = Kestrune::GameCategory::None;
        WeakRef<UIGrid> m_Grid;
    };

    KS_CLONEABLE(ksPnlScenerySelection)
    ksPnlScenerySelection() = default;
    // Only the scene's configuration is copied; the cards are built by the copy itself.
    ksPnlScenerySelection(const ksPnlScenerySelection& i_Other)
        : ksUIPanel(i_Other), m_SceneryTemplate(i_Other.m_SceneryTemplate), m_RefreshOnOpen(i_Other.m_RefreshOnOpen),
          m_AlwaysCenterOnLastClicked(i_Other.m_AlwaysCenterOnLastClicked), m_ScrollView(i_Other.m_ScrollView), m_Grids(i_Other.m_Grids),
          m_BottomPadding(i_Other.m_BottomPadding), m_TopPadding(i_Other.m_TopPadding)
    {
    }

    WeakRef<ksUIScenery> m_SceneryTemplate;
    bool m_RefreshOnOpen = false;
    bool m_AlwaysCenterOnLastClicked = false;
    WeakRef<UIScrollView> m_ScrollView;
    std::vector<ContentGrid> m_Grids;
    int m_BottomPadding = 0;
    int m_TopPadding = 0;

    Event<const std::string&>& onScenerySelectedEvent() { return m_OnScenerySelectedEvent; }
    bool refreshOnOpen() const { return m_RefreshOnOpen; }
    void SetRefreshOnOpen(bool i_Refresh) { m_RefreshOnOpen = i_Refresh; }

    void ShowCategory(Kestrune::GameCategory i_Category);
    Kestrune::GameCategory currentShowedCategory() const { return m_CurrentShowedCategory; }
    bool categoryVisited(Kestrune::GameCategory i_Category) const;
    void SetBetDiscountPercentage(int32_t i_Percent);
    void Refresh();

    int GetSceneryCount(Kestrune::GameCategory i_Category) const;
    ksUIScenery* GetScenery(Kestrune::GameCategory i_Category, int i_Index) const;
    // The card of the range in the category's list, with its index (-1 without one).
    ksUIScenery* GetScenery(Kestrune::GameCategory i_Category, const std::string& i_SceneryId, int& o_Index) const;
    ksUIScenery* GetScenery(Kestrune::GameCategory i_Category, const std::string& i_SceneryId) const
    {
        int index = -1;
        return GetScenery(i_Category, i_SceneryId, index);
    }
    // The grid of the category, nothing without an entry.
    UIGrid* GetGrid(Kestrune::GameCategory i_Category) const;
    void CenterOnLastClicked(Kestrune::GameCategory i_Category);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void BuildCards();
    void OnCardSelected(const std::string& i_SceneryId) { m_OnScenerySelectedEvent.Raise(i_SceneryId); }

    Event<const std::string&> m_OnScenerySelectedEvent;
    std::map<Kestrune::GameCategory, bool> m_CategoryVisited;
    Kestrune::GameCategory m_CurrentShowedCategory = Kestrune::GameCategory::None;
    std::map<Kestrune::GameCategory, WeakRef<UICenterOnChild>> m_CenterOnChilds;
    std::map<Kestrune::GameCategory, std::vector<WeakRef<ksUIScenery>>> m_UISceneries;
    std::vector<ScopedConnection> m_CardConnections;
    bool m_Built = false;
};
