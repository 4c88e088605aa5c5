#pragma once
#include <string>

class SceneObject;
class ksPnlCurrency;

// Builds the currency bar's widget tree under a UI root, closed: the coins and bucks
// counters with their plus buttons, the two anchors of the increase effects and the two
// effect templates (switched off). Shared by every scene that shows the bar.
class ksCurrencyBarBuilder
{
public:
    static ksPnlCurrency* Build(SceneObject* i_Root, const std::string& i_Name = "pnl_currency", int i_Depth = 40);
};
