#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIComponent.h"

// What the UI event system talks to: a component on a widget's object that reacts to
// presses, clicks and drags. The widget's screen rectangle is where it can be hit.
class UIInteractive : public UIComponent
{
public:
    virtual void OnPress(bool i_Pressed) { (void)i_Pressed; }
    virtual void OnClick() {}
    // Drags go to the nearest component at or above the pressed object that accepts them.
    virtual bool acceptsDrag() const { return false; }
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 i_Delta) { (void)i_Delta; }
    virtual void OnDragEnd() {}

protected:
    void Awake() override;
};
