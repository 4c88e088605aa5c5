#pragma once
#include "game/presentation/ui/ksUIPanel.h"

// The end-of-match scene's debug panel; the end of match only keeps it hidden.
class ksPnlDebugEndMatch : public ksUIPanel
{
};
