#pragma once

// The kind of one entry of the back end's item catalogue.
enum class PlayFabCatalogItemType
{
    None = 0,
    Item = 1,
    Bundle = 2,
    Container = 3,
};
