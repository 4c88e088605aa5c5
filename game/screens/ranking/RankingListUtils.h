#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/screens/ranking/ksUIRankingEntry.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune
{
// What the ranking screens (the global leaderboard, a tournament's league) share: a scrolling
// list of ranking rows copied from a template, filled from leaderboard pages, updated in place
// when a further page is merged, and centred on a row; and the page request that is repeated
// until an answer of the right shape comes.
class RankingListUtils
{
public:
    // The parts of one screen's list.
    struct List
    {
        ksUIRankingEntry* rowTemplate = nullptr;
        UIGrid* grid = nullptr;
        UIScrollView* scrollView = nullptr;
        int leftPadding = 0;
        int rightPadding = 0;
        std::vector<WeakRef<ksUIRankingEntry>>* rows = nullptr;
        // Bound to every row the list makes.
        std::function<void(const std::string&)> onSelected;
    };

    // One answer of a page request, shared with the request's callbacks so that they outlive
    // neither the screen nor a stopped routine unsafely.
    template <typename Page>
    struct PageCall
    {
        bool arrived = false;
        std::optional<Page> page;
    };

    // Stretches a row's left and right edges to a target, with insets.
    static void StretchTo(SceneObject* i_Row, SceneObject* i_Target, int i_Left, int i_Right);
    // A row of a scrolling list: its drags scroll the list and its edges follow the view's.
    static void ScrollWith(SceneObject* i_Row, UIScrollView* i_View, int i_Left, int i_Right);
    // Out of the grid's layout at once; the object itself goes at the end of the frame.
    static void DestroyRow(SceneObject* i_Row);
    // Every row, their selection handlers first.
    static void DestroyRows(std::vector<WeakRef<ksUIRankingEntry>>& io_Rows);
    static ksUIRankingEntry* FindRow(const std::vector<WeakRef<ksUIRankingEntry>>& i_Rows, std::string_view i_PlayFabId);
    // Centres a row and leaves the centring off again, so the list stays free to drag.
    static void CenterOn(UICenterOnChild* i_Center, SceneObject* i_Row);

    template <typename Entry>
    static std::string RowName(const Entry& i_Entry)
    {
        return std::to_string(i_Entry.position()) + " - " + i_Entry.playFabId().value_or("");
    }

    template <typename Entry>
    static void FillRow(ksUIRankingEntry& io_Row, const Entry& i_Entry)
    {
        const std::string id = i_Entry.playFabId().value_or("");
        io_Row.SetPlayerPlayFabId(id);
        // A merged page does not carry the local-player flag of rows it adds, so the player's
        // own row arriving with a later page is known by its account.
        const std::string& me = PlayFabManager::currentUserPlayFabIdMain();
        const bool local = i_Entry.isLocalPlayer() || (!id.empty() && id == me);
        io_Row.SetData(i_Entry.position() + 1, i_Entry.profileImageUrl().value_or(""), i_Entry.displayName().value_or(""), i_Entry.statLevel(),
                       i_Entry.statXpPoints(), i_Entry.statValue(), local);
    }

    // A new row under the list's grid for the entry; nothing without a template or grid.
    template <typename Entry>
    static ksUIRankingEntry* AddRow(const List& i_List, const Entry& i_Entry)
    {
        SceneObject* object = Instantiate(i_List.rowTemplate, i_List.grid ? i_List.grid->gameObject() : nullptr, RowName(i_Entry));
        ksUIRankingEntry* row = object ? object->GetComponent<ksUIRankingEntry>() : nullptr;
        if (!row)
            return nullptr;
        FillRow(*row, i_Entry);
        if (i_List.onSelected)
            row->onEntrySelected.Subscribe(i_List.onSelected);
        ScrollWith(object, i_List.scrollView, i_List.leftPadding, i_List.rightPadding);
        if (i_List.rows)
            i_List.rows->push_back(row);
        return row;
    }

    // One row per entry of a first page, in page order.
    template <typename Page>
    static void AddRows(const List& i_List, const Page& i_Page)
    {
        if (!i_List.rowTemplate)
            return;
        for (int i = 0; i < i_Page.leaderboardEntryCount(); ++i)
            if (const auto* entry = i_Page.GetLeaderboardEntry(i))
                AddRow(i_List, *entry);
    }

    // After a further page was merged into the held page: the rows of entries already shown
    // are refilled in place, the others are made, and all stand in page order under the grid.
    template <typename Page>
    static void ShowMergedPage(const List& i_List, const Page& i_Page)
    {
        if (!i_List.rows)
            return;
        if (i_List.rowTemplate)
            for (int i = 0; i < i_Page.leaderboardEntryCount(); ++i)
                if (const auto* entry = i_Page.GetLeaderboardEntry(i))
                {
                    if (ksUIRankingEntry* row = FindRow(*i_List.rows, entry->playFabId().value_or("")))
                        FillRow(*row, *entry);
                    else
                        AddRow(i_List, *entry);
                }
        for (int i = 0; i < i_Page.leaderboardEntryCount(); ++i)
            if (const auto* entry = i_Page.GetLeaderboardEntry(i))
                if (ksUIRankingEntry* row = FindRow(*i_List.rows, entry->playFabId().value_or("")))
                {
                    row->gameObject()->SetName(RowName(*entry));
                    row->transform().SetAsLastSibling();
                }
    }

    // Centring the page's second row leaves the first at the top of the view; with one entry
    // or none nothing moves.
    template <typename Page>
    static void ScrollToTop(UICenterOnChild* i_Center, const Page* i_Page, const std::vector<WeakRef<ksUIRankingEntry>>& i_Rows)
    {
        if (!i_Center || !i_Page || i_Page->leaderboardEntryCount() <= 1)
            return;
        const auto* second = i_Page->GetLeaderboardEntry(1);
        if (ksUIRankingEntry* row = second ? FindRow(i_Rows, second->playFabId().value_or("")) : nullptr)
            CenterOn(i_Center, row->gameObject());
    }

    // Calls a page function once; the call's state says when an answer came and whether it
    // built into a page. An answer of the wrong shape is a failure like any other: the page
    // reader reports nothing for it, and any exception is kept from the queue.
    template <typename Page>
    static void RequestPage(const std::shared_ptr<PageCall<Page>>& i_Call, const std::string& i_Function, nlohmann::json i_Parameters,
                            const std::string& i_Context)
    {
        i_Call->arrived = false;
        i_Call->page.reset();
        ksPlayFabManager::ExecuteCloudScriptMain(
            i_Function, std::move(i_Parameters),
            [i_Call](const nlohmann::json& i_Result) {
                try
                {
                    i_Call->page = Page::Build(&i_Result);
                }
                catch (const std::exception&)
                {
                    i_Call->page.reset();
                }
                i_Call->arrived = true;
            },
            [i_Call](const BackendError*) { i_Call->arrived = true; }, i_Context);
    }

    // The awaiter is built outside the co_await expression: the call's state is a shared pointer.
    template <typename Page>
    static WaitUntil Arrived(const std::shared_ptr<PageCall<Page>>& i_Call)
    {
        return WaitUntil([i_Call] { return i_Call->arrived; });
    }

private:
    // An active copy of a template under a parent, named; nothing without either.
    static SceneObject* Instantiate(const Component* i_Template, SceneObject* i_Parent, const std::string& i_Name);
};
}
