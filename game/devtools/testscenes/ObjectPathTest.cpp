/*
 * Logs the path held by obj once at start, or nothing when it is empty.
 */
#include "game/devtools/testscenes/ObjectPathTest.h"

#include "engine/core/Log.h"

void ObjectPathTest::Start()
{
    if (!obj.m_Path.empty())
        Log::Info("PATH: " + obj.m_Path);
}
