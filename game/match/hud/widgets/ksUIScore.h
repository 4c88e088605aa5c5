#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "game/match/hud/widgets/ksUIShotResultEntry.h"

#include <vector>

// The score table of a plate: one row per round and the total.
class ksUIScore : public Component
{
public:
    WeakRef<UIGrid> m_Grid;
    WeakRef<ksUIShotResultEntry> m_ShotResultEntryTemplate;
    WeakRef<UILabel> m_Total;

    // Clears, then makes one row per shot from the template, in order under the grid.
    void Setup(int i_NumShots);
    void Clear();
    // Indexes outside the rows are ignored.
    void SetScore(int i_Index, float i_Score);
    ksUIShotResultEntry* GetEntry(int i_Index) const;
    void SetTotalScore(float i_Total);
    // An index outside the rows leaves no row highlighted.
    void SetEntryHighlighted(int i_Index);

    size_t entryCount() const { return m_ShotResults.size(); }

private:
    std::vector<WeakRef<ksUIShotResultEntry>> m_ShotResults;
    WeakRef<ksUIShotResultEntry> m_Highlighted;
};
