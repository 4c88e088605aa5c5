/*
 * Builds and updates the rows of a score table. Setup copies the template once per shot and keeps
 * weak references in order, which later calls index from 0. Scores and highlights go through
 * GetEntry, which answers null for an index outside the list or a row already destroyed.
 */
#include "game/match/hud/widgets/ksUIScore.h"

#include "base/Invariant.h"
#include "engine/scene/SceneObject.h"

void ksUIScore::Setup(int i_NumShots)
{
    Clear();
    const ksUIShotResultEntry* entryTemplate = m_ShotResultEntryTemplate.Get();
    if (!entryTemplate)
        return;
    UIGrid* grid = m_Grid.Get();
    // Without a grid the rows hang under this object and are not repositioned.
    SceneObject* parent = grid ? grid->gameObject() : gameObject();
    for (int i = 0; i < i_NumShots; ++i)
    {
        SceneObject* row = SceneObject::Instantiate(*entryTemplate->gameObject(), nullptr);
        row->SetParent(parent, false);
        row->transform().SetSiblingIndex(i);
        row->SetName(entryTemplate->gameObject()->name());
        // Set explicitly, so that an inactive template still gives visible rows.
        row->SetActive(true);
        ksUIShotResultEntry* entry = row->GetComponent<ksUIShotResultEntry>();
        if (!entry)
            continue;
        entry->Clear();
        m_ShotResults.push_back(entry);
    }
    // Once, after the last row, so that the layout counts them all.
    if (grid)
        grid->Reposition();
}

void ksUIScore::Clear()
{
    m_Highlighted.Reset();
    for (const WeakRef<ksUIShotResultEntry>& entry : m_ShotResults)
        if (ksUIShotResultEntry* row = entry.Get())
            Object::Destroy(row->gameObject());
    m_ShotResults.clear();
}

void ksUIScore::SetScore(int i_Index, float i_Score)
{
    if (ksUIShotResultEntry* entry = GetEntry(i_Index))
        entry->SetScore(i_Score);
}

ksUIShotResultEntry* ksUIScore::GetEntry(int i_Index) const
{
    if (i_Index < 0 || static_cast<size_t>(i_Index) >= m_ShotResults.size())
        return nullptr;
    return m_ShotResults[static_cast<size_t>(i_Index)].Get();
}

void ksUIScore::SetTotalScore(float i_Total)
{
    if (UILabel* label = m_Total.Get())
        label->SetText(Invariant::FormatFixed(i_Total, 1));
}

void ksUIScore::SetEntryHighlighted(int i_Index)
{
    // Off before on: if the same row is chosen again, it ends highlighted.
    if (ksUIShotResultEntry* previous = m_Highlighted.Get())
        previous->SetHighlighted(false);
    ksUIShotResultEntry* entry = GetEntry(i_Index);
    if (entry)
        entry->SetHighlighted(true);
    m_Highlighted = entry;
}
