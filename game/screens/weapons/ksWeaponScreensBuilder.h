#pragma once

class SceneObject;
class ksPnlInventory;
class ksPnlWeaponNavbar;
class ksUIWeapon;

// Builds the weapon screens' widget trees in code, for every scene that shows them: the card
// template (switched off; the weapon grid and the crate result copy it), the weapon grid and
// the weapon navbar, both closed.
class ksWeaponScreensBuilder
{
public:
    static ksUIWeapon* BuildCardTemplate(SceneObject* i_Parent);
    static ksPnlInventory* BuildInventory(SceneObject* i_Root, int i_Depth = 20);
    static ksPnlWeaponNavbar* BuildNavbar(SceneObject* i_Root, int i_Depth = 30);
};
