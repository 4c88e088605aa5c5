#pragma once
#include "game/presentation/ui/ksUIPanel.h"

// Covers the end-of-match screen while the flow waits for the back end.
class ksPnlEndMatchLoading : public ksUIPanel
{
};
