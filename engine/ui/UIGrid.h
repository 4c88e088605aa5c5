#pragma once
#include "engine/scene/Component.h"

// Lays its children out in cells, in sibling order: along a row (Horizontal) or a column
// (Vertical), wrapping after maxPerLine cells when that is above 0. Rows go downwards.
class UIGrid : public Component
{
public:
    KS_CLONEABLE(UIGrid)
    enum class Arrangement
    {
        Horizontal,
        Vertical,
    };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    bool hideInactive = true;

    void Reposition();

protected:
    void Start() override { Reposition(); }
};
