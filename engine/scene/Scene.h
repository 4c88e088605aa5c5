#pragma once
#include <cstddef>
#include <string>
#include <vector>

class SceneObject;

enum class LoadSceneMode
{
    Single,
    Additive,
};

// A loaded scene: its name, its build index and its root objects in creation order.
class Scene
{
public:
    Scene(std::string i_Name, int i_BuildIndex) : m_Name(std::move(i_Name)), m_BuildIndex(i_BuildIndex) {}

    const std::string& name() const { return m_Name; }
    int buildIndex() const { return m_BuildIndex; }
    const std::vector<SceneObject*>& rootObjects() const
    {
        if (m_Holes != 0)
            Compact();
        return m_Roots;
    }

private:
    friend class Engine;
    friend class SceneObject;

    // Each root knows its slot, so adding and removing one is constant time: a removed
    // root leaves a hole, closed up once holes are half the list or when the list is read.
    void AddRoot(SceneObject* i_Object);
    void RemoveRoot(SceneObject* i_Object);
    // Takes every root out (in order), leaving the scene with none.
    std::vector<SceneObject*> TakeRoots();
    // Takes the newest root out; none when there is none.
    SceneObject* TakeLastRoot();
    bool hasRoots() const { return m_Roots.size() > m_Holes; }
    void Compact() const;

    std::string m_Name;
    int m_BuildIndex;
    mutable std::vector<SceneObject*> m_Roots;
    mutable size_t m_Holes = 0;
};
