#pragma once

class SceneObject;
class ksPnlCrateResult;
class ksPnlOpeningCrate;
class ksPnlShop;
class ksPnlStoreBucks;
class ksPnlStoreCoins;

// Builds the crate shop, the opening-crate and crate-result panels and the two stores as
// inactive panel objects with their widgets, for a menu scene. The lists are built from the
// title data present when each panel is first shown.
class ksStoreScreenBuilder
{
public:
    static ksPnlShop* BuildShop(SceneObject* i_Parent = nullptr);
    static ksPnlOpeningCrate* BuildOpeningCrate(SceneObject* i_Parent = nullptr);
    static ksPnlCrateResult* BuildCrateResult(SceneObject* i_Parent = nullptr);
    static ksPnlStoreCoins* BuildStoreCoins(SceneObject* i_Parent = nullptr);
    static ksPnlStoreBucks* BuildStoreBucks(SceneObject* i_Parent = nullptr);
};
