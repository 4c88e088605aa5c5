#pragma once
#include "engine/scene/Component.h"

#include <string>

// A free-text note a scene carries on one of its objects; it has no behaviour.
class Comment : public Component
{
public:
    KS_CLONEABLE(Comment)
    const std::string& comment() const { return m_Comment; }
    std::string m_Comment;
};
