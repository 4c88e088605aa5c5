#pragma once

class SceneObject;

// A layer index set in scene data; converts to its index.
struct Layer
{
    int m_LayerIndex = 0;

    operator int() const { return m_LayerIndex; }

    // 0 for a negative index; the index is taken modulo 32.
    int GetMask() const;
    static bool IsValidLayer(int i_Layer) { return i_Layer >= 0 && i_Layer <= 31; }
    // Tests the layer's bit itself, so layer 31 (the sign bit) matches too.
    static bool IsLayerInMask(int i_Layer, int i_Mask);
    static bool IsSceneObjectInLayerMask(const SceneObject* i_Go, int i_Mask);
};
