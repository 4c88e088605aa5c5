/*
 * Creates, anchors, finds and removes the rows of a ranking list; the header's templates build and
 * update their lists through these helpers. A missing row, target, view or template makes a helper
 * do nothing or return null, so callers can pass on a lookup's result unchecked.
 */
#include "game/screens/ranking/RankingListUtils.h"

#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIWidget.h"

namespace Kestrune
{
void RankingListUtils::StretchTo(SceneObject* i_Row, SceneObject* i_Target, int i_Left, int i_Right)
{
    UIWidget* widget = i_Row ? i_Row->GetComponent<UIWidget>() : nullptr;
    if (!widget || !i_Target)
        return;
    // 0.0 and 1.0 stand for the target's left and right edges, and the paddings are offsets from
    // them.
    widget->leftAnchor = {i_Target, 0.0f, i_Left};
    widget->rightAnchor = {i_Target, 1.0f, i_Right};
}

void RankingListUtils::ScrollWith(SceneObject* i_Row, UIScrollView* i_View, int i_Left, int i_Right)
{
    if (!i_Row || !i_View)
        return;
    UIDragScrollView* drag = i_Row->GetComponent<UIDragScrollView>();
    if (!drag)
        drag = i_Row->AddComponent<UIDragScrollView>();
    drag->scrollView = i_View;
    StretchTo(i_Row, i_View->gameObject(), i_Left, i_Right);
}

void RankingListUtils::DestroyRow(SceneObject* i_Row)
{
    if (!i_Row)
        return;
    i_Row->SetActive(false);
    Object::Destroy(i_Row);
}

void RankingListUtils::DestroyRows(std::vector<WeakRef<ksUIRankingEntry>>& io_Rows)
{
    for (const WeakRef<ksUIRankingEntry>& ref : io_Rows)
        if (ksUIRankingEntry* row = ref.Get())
        {
            // Destruction is deferred, so the row still exists after this loop; without its
            // handlers it can no longer report a selection to the screen.
            row->onEntrySelected.Clear();
            DestroyRow(row->gameObject());
        }
    io_Rows.clear();
}

ksUIRankingEntry* RankingListUtils::FindRow(const std::vector<WeakRef<ksUIRankingEntry>>& i_Rows, std::string_view i_PlayFabId)
{
    // References to rows that are already gone yield null and are passed over.
    for (const WeakRef<ksUIRankingEntry>& ref : i_Rows)
        if (ksUIRankingEntry* row = ref.Get(); row && row->playerPlayFabId() == i_PlayFabId)
            return row;
    return nullptr;
}

void RankingListUtils::CenterOn(UICenterOnChild* i_Center, SceneObject* i_Row)
{
    if (!i_Center || !i_Row)
        return;
    i_Center->SetEnabled(true);
    i_Center->CenterOn(i_Row);
    i_Center->SetEnabled(false);
}

SceneObject* RankingListUtils::Instantiate(const Component* i_Template, SceneObject* i_Parent, const std::string& i_Name)
{
    if (!i_Template || !i_Parent)
        return nullptr;
    SceneObject* object = SceneObject::Instantiate(*i_Template->gameObject(), i_Parent);
    object->SetName(i_Name);
    // Switched on explicitly, since the copy of a template kept inactive would otherwise stay
    // hidden.
    object->SetActive(true);
    return object;
}
}
