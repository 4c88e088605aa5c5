/*
 * Exercises the engine where callbacks change what it is busy with: scenes unloading, objects
 * being destroyed, routines being stopped, and web transfers whose engine goes away. Small
 * components act from OnDisable, OnDestroy or a wait condition; the tests then step the engine and
 * look at object counts, weak references and counters. Dates at the ends of their range and
 * searches by base class are covered as well. The web test talks to a loopback listener in the
 * same process, so it needs no outside network.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/DateTime.h"
#include "engine/web/WebClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace
{
class EngineEdges : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};

// Hands a set of other objects back under its own object when it is hidden, as a pool does.
class Reclaimer : public Component
{
public:
    std::vector<SceneObject*> items;

protected:
    // Reparents while the engine is still in the middle of hiding this object. In the unload test
    // below, that takes two roots out of the scene's top level during its teardown.
    void OnDisable() override
    {
        for (SceneObject* item : items)
            item->SetParent(gameObject());
    }
};

class Plain : public Component
{
};
}

// ---- Objects and scenes ------------------------------------------------------------------

TEST_F(EngineEdges, SceneUnloadSurvivesRootsMovedUnderAnotherRootByItsCallbacks)
{
    engine.RegisterScene("Range", [](Scene&) {
        SceneObject* pool = SceneObject::Create("pool");
        Reclaimer* reclaimer = pool->AddComponent<Reclaimer>();
        reclaimer->items.push_back(SceneObject::Create("item_a"));
        reclaimer->items.push_back(SceneObject::Create("item_b"));
    });
    engine.RegisterScene("Menu", [](Scene&) { SceneObject::Create("menu"); });
    engine.LoadScene("Range");
    engine.Step(0.016f);
    // A weak reference can still be asked after the object is gone, which a plain pointer could
    // not.
    WeakRef<SceneObject> item(SceneObject::Find("item_b"));
    ASSERT_TRUE(item);

    engine.LoadScene("Menu");
    engine.Step(0.016f);
    EXPECT_FALSE(item);
    // Only "menu" is left: the pool and both items went, wherever the items hung at that moment.
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(EngineEdges, ObjectsCreatedBySceneUnloadedHandlersDoNotOutliveTheirScene)
{
    engine.RegisterScene("Range", [](Scene&) { SceneObject::Create("range"); });
    engine.RegisterScene("Menu", [](Scene&) { SceneObject::Create("menu"); });
    WeakRef<SceneObject> late;
    const EventToken token = engine.onSceneUnloaded.Subscribe([&](Scene* i_Scene) {
        if (i_Scene->name() == "Range")
            late = SceneObject::Create("late");
    });
    engine.LoadScene("Range");
    engine.Step(0.016f);
    engine.LoadScene("Menu");
    engine.Step(0.016f);

    // Created in the scene that was going away, so it goes with it instead of holding a freed scene.
    EXPECT_FALSE(late);
    // The handler holds references to locals of this test, while the fixture's engine outlives the
    // test body, so it must be gone before the body ends.
    engine.onSceneUnloaded.Unsubscribe(token);
    engine.LoadScene("Range");
    engine.Step(0.016f);
    // A second switch shows that scenes still unload as usual after the late object.
    EXPECT_EQ(SceneObject::Find("menu"), nullptr);
}

TEST_F(EngineEdges, InstantiatingUnderTheTemplateItselfCopiesOnlyItsOriginalChildren)
{
    SceneObject* templ = SceneObject::Create("row");
    SceneObject::Create("icon", templ);
    SceneObject::Create("label", templ);

    // The copy lands among the children being copied. The template ends with icon, label and copy,
    // while the copy has only the first two and not itself.
    SceneObject* copy = SceneObject::Instantiate(*templ, templ);
    EXPECT_EQ(copy->parent(), templ);
    EXPECT_EQ(templ->transform().childCount(), 3);
    EXPECT_EQ(copy->transform().childCount(), 2);

    // Now the new parent is the template's first child, deeper in the tree being copied. The
    // template has three children by this time, so the new copy has three too.
    SceneObject* nested = SceneObject::Instantiate(*templ, &templ->transform().GetChild(0)->gameObject());
    EXPECT_EQ(nested->transform().childCount(), 3);
}

namespace
{
// Adds a component to another object when it goes, as a "get or add" helper run from OnDestroy does.
class AddsOnDestroy : public Component
{
public:
    explicit AddsOnDestroy(SceneObject* i_Target) : target(i_Target) {}
    SceneObject* target;

protected:
    // The target must still be alive here. In the test below it is the parent, whose children are
    // destroyed while it is itself on the way out.
    void OnDestroy() override { target->AddComponent<Plain>(); }
};
}

TEST_F(EngineEdges, AComponentAddedToAnObjectWhileItsChildrenAreDestroyedGoesWithIt)
{
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject::Create("child", parent)->AddComponent<AddsOnDestroy>(parent);
    engine.Step(0.016f);
    Object::Destroy(parent);
    engine.RunFrames(2, 0.016f);
    EXPECT_EQ(engine.objectCount(), 0u);
    // Passing true includes inactive objects, so a component left on a hidden object would be
    // found too.
    EXPECT_EQ(engine.FindObjectOfType<Plain>(true), nullptr);
}

namespace
{
// Kept outside the components because they are destroyed with the engine, and the count is read
// after that.
int s_Destroyed = 0;

class CountsDestroy : public Component
{
protected:
    void OnDestroy() override { ++s_Destroyed; }
};

// Leaves a helper object behind when it goes, as a late "find or create" does.
class CreatesOnDestroy : public Component
{
protected:
    void OnDestroy() override { SceneObject::Create("helper")->AddComponent<CountsDestroy>(); }
};
}

TEST(EngineShutdown, ObjectsCreatedWhileTheSurvivingSceneGoesAreDestroyedWithTheirCallbacks)
{
    // Static, so it would otherwise carry over when the test is repeated in one process.
    s_Destroyed = 0;
    {
        // The inner scope ends the engine's life inside the test, which is why the fixture is not
        // used: its engine would still be alive at the check.
        ManualClock clock;
        Engine engine{Engine::Config{&clock}};
        SceneObject* manager = SceneObject::Create("manager");
        manager->AddComponent<CreatesOnDestroy>();
        SceneObject::DontDestroyOnLoad(manager);
        engine.Step(0.016f);
    }
    // The helper did not exist until manager's OnDestroy ran, yet its own OnDestroy must run
    // exactly once.
    EXPECT_EQ(s_Destroyed, 1);
}

// ---- Routines ----------------------------------------------------------------------------

namespace
{
// Stops every routine of the owner, including the parent that is awaiting this one.
Coroutine StopsItsOwner(Component* i_Owner)
{
    i_Owner->StopAllCoroutines();
    co_return;
}

// The child ends without suspending, so the parent would normally go on in the same call. Each
// increment marks a point it must not reach once it has been stopped.
Coroutine AwaitsAChildThatStopsEverything(Component* i_Owner, int* o_After)
{
    co_await StopsItsOwner(i_Owner);
    ++*o_After;
    co_await NextFrame{};
    ++*o_After;
}
}

TEST_F(EngineEdges, AStoppedParentDoesNotGoOnAfterItsNestedRoutineEnds)
{
    Plain* owner = SceneObject::Create("owner")->AddComponent<Plain>();
    int after = 0;
    owner->StartCoroutine(AwaitsAChildThatStopsEverything(owner, &after));
    engine.RunFrames(2, 0.016f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.runningCoroutineCount(), 0u);
}

TEST_F(EngineEdges, AWaitConditionThatDisablesItsOwnerEndsTheRoutineSafely)
{
    Plain* owner = SceneObject::Create("owner")->AddComponent<Plain>();
    int checks = 0;
    bool resumed = false;
    // The closure is a temporary that is gone after this statement, so the routine gets what it
    // needs as parameters and captures nothing. Its condition disables the owner and returns true
    // in the same check: the routine is due and stopped at once, and the stop has to win. One
    // check in total shows the condition is not asked again.
    owner->StartCoroutine([](Plain* i_Owner, int* io_Checks, bool* o_Resumed) -> Coroutine {
        co_await WaitUntil([i_Owner, io_Checks] {
            i_Owner->SetEnabled(false);
            return ++*io_Checks > 0;
        });
        *o_Resumed = true;
    }(owner, &checks, &resumed));
    engine.RunFrames(2, 0.016f);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(engine.runningCoroutineCount(), 0u);
}

// ---- Numbers and dates -----------------------------------------------------------------

TEST(DateTimeEdges, CivilDatesBeforeTheEpochAndLeapDaysRoundTrip)
{
    struct Case
    {
        int year, month, day, hour, minute, second, millisecond;
        int dayOfWeek;
    };
    // In the last column Monday is 1. The two 1900 rows are neighbouring days, Wednesday and
    // Thursday, because 1900 has no 29 February, while 1600 and 2000 do.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},          {1600, 2, 29, 12, 0, 0, 0, 2},  {1900, 2, 28, 23, 59, 59, 999, 3},
        {1900, 3, 1, 0, 0, 0, 0, 4},       {1960, 2, 29, 6, 30, 0, 250, 1}, {1969, 12, 31, 23, 59, 59, 999, 3},
        {2000, 2, 29, 0, 0, 0, 1, 2},      {9999, 12, 31, 23, 59, 59, 999, 5},
    };
    for (const Case& c : cases)
    {
        const DateTime t = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        const DateTime::Civil back = t.ToCivil();
        // Comparing arrays checks all seven fields at once and shows them together on failure.
        EXPECT_EQ((std::array{back.year, back.month, back.day, back.hour, back.minute, back.second, back.millisecond}),
                  (std::array{c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond}));
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.year << '-' << c.month << '-' << c.day;
    }
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromCivil(1969, 12, 31).ToUnixSeconds(), -86400.0);

    // Unix milliseconds count down from the epoch without a second zero just before it.
    const DateTime justBefore = DateTime::FromCivil(1970, 1, 1).AddTicks(-1);
    // A tick is 0.0001 ms, so this value is -0.0001 ms. It rounds down to -1; rounding toward zero
    // would give 0, the same as the epoch itself.
    EXPECT_EQ(justBefore.ToUnixMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(justBefore.ToUnixMilliseconds()).ToCivil().millisecond, 999);
    // 1.5 s before midnight, hence -1500.
    EXPECT_EQ(DateTime::FromCivil(1969, 12, 31, 23, 59, 58, 500).ToUnixMilliseconds(), -1500);
}

// ---- Web requests ------------------------------------------------------------------------

namespace
{
// A loopback listener; when it answers, each request gets "200 ok".
class LoopbackServer
{
public:
    // Listening starts in the constructor, so clients can connect as soon as it returns. Without a
    // serving thread the system still queues connections, but nobody reads or answers them, so
    // requests stay in flight.
    explicit LoopbackServer(bool i_Answers)
    {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_Socket, 16);
        // The port was left at zero, which lets the system pick a free one; it has to be read back
        // before the URL can be built.
        socklen_t length = sizeof(address);
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        // Started last, once the socket is listening, because the thread uses it at once.
        if (i_Answers)
            m_Thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        // The order matters: set the flag, shut the socket down to wake a blocked accept, join,
        // and only then close. Closing earlier could let the descriptor number be reused while the
        // thread still works with it.
        m_Stop = true;
        ::shutdown(m_Socket, SHUT_RDWR);
        if (m_Thread.joinable())
            m_Thread.join();
        ::close(m_Socket);
    }
    std::string url;

private:
    // Serves one connection at a time until the destructor stops it.
    void Serve()
    {
        while (!m_Stop)
        {
            const int client = ::accept(m_Socket, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[1024];
            // The header may arrive in several pieces, so reading goes on until the blank line
            // that ends it. A body is not read; the test sends only GET requests.
            while (request.find("\r\n\r\n") == std::string::npos)
            {
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // Content-Length matches the two bytes of "ok", and Connection: close tells the client
            // not to reuse the socket, which is closed right after sending.
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }
    int m_Socket = -1;
    // Written by the destroying thread and read by the serving one, so it must be atomic.
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};
}

TEST(WebClientEdges, AnEngineGoneWithTransfersInFlightLeavesTheWorkersFreeForTheNext)
{
    LoopbackServer silent(false);
    int stale = 0;
    {
        // This engine leaves scope while its eight requests still wait for an answer that will not
        // come.
        Engine old;
        for (int i = 0; i < 8; ++i)
            WebClient::Send(WebRequest{"GET", silent.url, "", {}, 60.0}, [&](const WebResponse&) { ++stale; });
    }
    EXPECT_EQ(WebClient::pendingCount(), 0u) << "their callbacks can never run";

    LoopbackServer server(true);
    Engine next;
    std::optional<WebResponse> answer;
    WebClient::Send(WebRequest{"GET", server.url, "", {}, 10.0}, [&](const WebResponse& i_Response) { answer = i_Response; });
    const bool answered = next.StepUntil(
        [&] {
            // Gives the transfer time to make progress on other threads; without the pause the
            // steps would be used up before a reply could arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return answer.has_value();
        },
        2500);
    // Leaves the test if no answer came, since the lines below dereference it.
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answer->ok()) << answer->error;
    EXPECT_EQ(answer->body, "ok");
    // Checked after the second engine has been stepping, so it also shows that no old callback was
    // delivered through that one.
    EXPECT_EQ(stale, 0);
}

namespace
{
// Round and Square must be found when searching for Shape, and so must a plain Shape; Unrelated,
// which shares only Component with them, must not.
class Shape : public Component
{
};
class Round : public Shape
{
};
class Square : public Shape
{
};
class Unrelated : public Component
{
};
}

TEST_F(EngineEdges, SearchesByBaseClassKeepCreationOrderAcrossClassesAndForgetTheDestroyed)
{
    // Classes interleaved in creation; a class's first component destroyed, then another made.
    Shape* r1 = SceneObject::Create("r1")->AddComponent<Round>();
    Shape* s1 = SceneObject::Create("s1")->AddComponent<Square>();
    SceneObject::Create("u")->AddComponent<Unrelated>();
    Shape* r2 = SceneObject::Create("r2")->AddComponent<Round>();
    Shape* plain = SceneObject::Create("p")->AddComponent<Shape>();
    Shape* s2 = SceneObject::Create("s2")->AddComponent<Square>();
    // Creation order, not grouped by class: the plain Shape stands between components of its
    // derived classes.
    EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{r1, s1, r2, plain, s2}));
    EXPECT_EQ(engine.FindObjectOfType<Shape>(), r1);
    EXPECT_EQ(engine.FindObjectsOfType<Square>(), (std::vector<Square*>{static_cast<Square*>(s1), static_cast<Square*>(s2)}));

    Object::Destroy(r1->gameObject());
    engine.Step(0.016f);
    Shape* r3 = SceneObject::Create("r3")->AddComponent<Round>();
    // The new Round goes last rather than into the place r1 left, even though it may be given the
    // same memory.
    EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{s1, r2, plain, s2, r3}));
    EXPECT_EQ(engine.FindObjectOfType<Shape>(), s1);
    s1->gameObject()->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Shape>(), r2) << "inactive ones are skipped";
    // With true the inactive s1 counts again and, being the oldest left, comes first.
    EXPECT_EQ(engine.FindObjectOfType<Shape>(true), s1);
}
