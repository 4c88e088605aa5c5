#pragma once
#include "game/presentation/ui/ksUIPanel.h"

// The tutorial's instruction card; its content is the scene's.
class ksPnlTutorial : public ksUIPanel
{
};
