#pragma once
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
    const std::vector<SceneObject*>& rootObjects() const { return m_Roots; }

private:
    friend class Engine;
    friend class SceneObject;
    std::string m_Name;
    int m_BuildIndex;
    std::vector<SceneObject*> m_Roots;
};
