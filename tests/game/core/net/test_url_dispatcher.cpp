/*
 * Exercises the download service for pictures and sounds against a real web server on the loopback
 * address. The server counts hits per path, which tells a cached answer from a new download.
 * Requests go through the static calls and fill Outcome records from their callbacks, while the
 * engine is stepped until no call is pending. Cache ages are driven by advancing the manual clock,
 * and expired entries leave when a sweep runs during later frames. Cancellation, failures and a
 * switched-off or destroyed service are checked through the same records.
 */
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "game/core/net/URLDispatcher.h"

#include "fixtures/PictureFiles.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// PNG of the given size; the top-left pixel red, everything else blue.
std::string MakePng(int i_Width, int i_Height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(i_Width) * i_Height * 4);
    // Each step of p is one pixel of four bytes, rows running from the top, so p == 0 is the
    // top-left corner.
    for (size_t p = 0; p < rgba.size(); p += 4)
    {
        const bool topLeft = p == 0;
        rgba[p] = topLeft ? 255 : 0;
        rgba[p + 1] = 0;
        rgba[p + 2] = topLeft ? 0 : 255;
        rgba[p + 3] = 255;
    }
    return PictureFiles::Png(i_Width, i_Height, rgba);
}

// A loopback web server that counts the requests per path.
class PictureServer
{
public:
    PictureServer()
    {
        const std::string png = MakePng(2, 2);
        // One pixel wider than the limit but otherwise a valid picture, so its rejection must come
        // from its size.
        const std::string huge = MakePng(Texture::kMaxDimension + 1, 1);
        // The handler runs on a server thread after the constructor has returned, so it holds its
        // own copy of the picture bytes.
        m_Server.Get("/pic.png", [this, png](const httplib::Request&, httplib::Response& res) {
            Count("/pic.png");
            res.set_content(png, "image/png");
        });
        m_Server.Get("/missing.png", [this](const httplib::Request&, httplib::Response& res) {
            Count("/missing.png");
            res.status = 404;
        });
        m_Server.Get("/text.png", [this](const httplib::Request&, httplib::Response& res) {
            Count("/text.png");
            res.set_content("not a picture", "text/plain");
        });
        m_Server.Get("/huge.png", [this, huge](const httplib::Request&, httplib::Response& res) {
            Count("/huge.png");
            res.set_content(huge, "image/png");
        });
        // Status 200 with no body: the transfer succeeds although there is nothing to decode.
        m_Server.Get("/empty.png", [this](const httplib::Request&, httplib::Response& res) {
            Count("/empty.png");
            res.status = 200;
        });
        m_Server.Get("/sound.wav", [this](const httplib::Request&, httplib::Response& res) {
            Count("/sound.wav");
            res.set_content("RIFF....WAVE", "audio/wav");
        });
        // One request per connection, so stopping never waits for an idle keep-alive.
        m_Server.set_keep_alive_max_count(1);
        // Binding before the thread starts fixes the port, so Url gives a usable address as soon
        // as the constructor ends.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    }
    ~PictureServer()
    {
        // Stopping first lets the listening call return; join would otherwise wait forever, and
        // destroying an unjoined thread ends the program.
        m_Server.stop();
        m_Thread.join();
    }
    std::string Url(const std::string& i_Path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + i_Path; }
    int Hits(const std::string& i_Path)
    {
        // Server threads write the counts while the test reads them. Indexing adds a zero entry
        // for a path not yet requested, which is why this method is not const.
        std::lock_guard lock(m_Mutex);
        return m_Hits[i_Path];
    }

private:
    void Count(const std::string& i_Path)
    {
        std::lock_guard lock(m_Mutex);
        ++m_Hits[i_Path];
    }
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::map<std::string, int> m_Hits;
};

// Holds what one request reported. Counters instead of flags reveal a callback that runs twice or
// a request that both succeeds and fails.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    std::shared_ptr<Texture> texture;
    std::string error;
    bool done() const { return successes + failures > 0; }
};

class URLDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Time for cache ages moves through explicit Advance calls, however many frames the
        // downloads take.
        clock.SetFollowFrames(false);
        URLDispatcher::InitializeMain();
    }

    void Request(const std::string& i_Path, Outcome& o_Outcome, const std::string& i_Context = "")
    {
        // The callbacks keep a reference to o_Outcome, so it must outlive the request and must not
        // move while one is pending.
        URLDispatcher::TextureCallMain(
            server.Url(i_Path),
            [&o_Outcome](std::shared_ptr<Texture> i_Texture) {
                ++o_Outcome.successes;
                o_Outcome.texture = std::move(i_Texture);
            },
            [&o_Outcome](const std::string& i_Error) {
                ++o_Outcome.failures;
                o_Outcome.error = i_Error;
            },
            i_Context);
    }

    // Real I/O: frames of a millisecond until the downloads have ended, within a bounded count.
    bool WaitForDownloads()
    {
        // At most 200000 frames; a false result means calls were still pending, which callers turn
        // into a test failure.
        return engine.StepUntil([] { return URLDispatcher::pendingCallCountMain() == 0; }, 200000, 0.001f);
    }

    URLDispatcher& dispatcher() { return *URLDispatcher::Instance(); }

    // Declared first and so destroyed last: the engine goes down while the server still answers.
    // The clock likewise precedes the engine, which is given its address.
    PictureServer server;
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(URLDispatcherTest, DownloadedPictureIsCachedForAnHourFromItsRequest)
{
    Outcome first;
    Request("/pic.png", first);
    EXPECT_EQ(URLDispatcher::pendingCallCountMain(), 1u);
    ASSERT_TRUE(WaitForDownloads());
    ASSERT_EQ(first.successes, 1);
    EXPECT_EQ(first.failures, 0);
    ASSERT_TRUE(first.texture);
    EXPECT_EQ(first.texture->width(), 2);
    EXPECT_EQ(first.texture->GetPixel(0, 1), (Color{1, 0, 0, 1})) << "rows count from the bottom";
    EXPECT_EQ(first.texture->GetPixel(0, 0), (Color{0, 0, 1, 1}));

    // The entry is 59 minutes old here, one minute short of the hour.
    clock.Advance(59 * 60);
    engine.RunFrames(11, 1.0f); // a sweep runs, the entry is still young
    Outcome cached;
    Request("/pic.png", cached);
    EXPECT_EQ(cached.successes, 1) << "answered at once from the cache";
    EXPECT_EQ(cached.texture, first.texture);
    EXPECT_EQ(URLDispatcher::pendingCallCountMain(), 0u);

    Outcome failOnly;
    URLDispatcher::TextureCallMain(server.Url("/pic.png"), nullptr, [&](const std::string&) { ++failOnly.failures; });
    EXPECT_EQ(failOnly.failures, 0) << "a cached request with only a failure callback calls nothing";

    // This brings the age to 61 minutes. No frame has run since, so the entry is past its hour yet
    // still present.
    clock.Advance(2 * 60);
    Outcome stillCached;
    Request("/pic.png", stillCached);
    EXPECT_EQ(stillCached.successes, 1) << "expired entries leave only with a sweep";

    // Eleven one-second frames are enough for another sweep, which now removes the entry.
    engine.RunFrames(11, 1.0f);
    EXPECT_EQ(dispatcher().textureCache().cachedElementCount(), 0u);
    EXPECT_EQ(first.texture->width(), 2) << "dropping an entry leaves the caller's picture alone";
    Outcome again;
    Request("/pic.png", again);
    // No immediate answer proves the entry is gone; the picture arrives after a second download.
    EXPECT_EQ(again.successes, 0);
    ASSERT_TRUE(WaitForDownloads());
    EXPECT_EQ(again.successes, 1);
    // One hit for the first request and one after the sweep; the cached answers in between never
    // reached the server.
    EXPECT_EQ(server.Hits("/pic.png"), 2);
}

TEST_F(URLDispatcherTest, FailuresCallOnlyTheFailureCallbackAndCacheNothing)
{
    struct Case
    {
        const char* path;
        bool succeeds;
    };
    // The empty reply is the odd case: it calls the success callback, but with a null texture.
    const Case cases[] = {{"/missing.png", false}, {"/text.png", false}, {"/huge.png", false}, {"/empty.png", true}};
    // Sized up front, because growing the vector would move the outcomes that pending callbacks
    // refer to.
    std::vector<Outcome> outcomes(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        Request(cases[i].path, outcomes[i]);
    Outcome unreachable;
    // Nothing is expected to listen on this port, so the failure comes from the connection and not
    // from an HTTP status.
    URLDispatcher::TextureCallMain("http://127.0.0.1:1/none.png", [&](std::shared_ptr<Texture>) { ++unreachable.successes; },
                                   [&](const std::string& e) { ++unreachable.failures, unreachable.error = e; });
    ASSERT_TRUE(WaitForDownloads());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(outcomes[i].successes, cases[i].succeeds ? 1 : 0);
        EXPECT_EQ(outcomes[i].failures, cases[i].succeeds ? 0 : 1);
        EXPECT_EQ(outcomes[i].error.empty(), cases[i].succeeds);
        EXPECT_FALSE(outcomes[i].texture) << "a success without a picture reports nothing";
    }
    EXPECT_EQ(unreachable.failures, 1);
    EXPECT_FALSE(unreachable.error.empty());
    // The empty success must not be stored either, or later requests would be answered with no
    // picture.
    EXPECT_EQ(dispatcher().textureCache().cachedElementCount(), 0u);

    Outcome retry;
    Request("/missing.png", retry);
    ASSERT_TRUE(WaitForDownloads());
    EXPECT_EQ(retry.failures, 1);
    EXPECT_EQ(server.Hits("/missing.png"), 2) << "a failed address downloads again";
}

TEST_F(URLDispatcherTest, RequestsForOneAddressAreNotMerged)
{
    Outcome a, b;
    Request("/pic.png", a);
    Request("/pic.png", b);
    EXPECT_EQ(URLDispatcher::pendingCallCountMain(), 2u);
    ASSERT_TRUE(WaitForDownloads());
    EXPECT_EQ(a.successes, 1);
    EXPECT_EQ(b.successes, 1);
    EXPECT_EQ(server.Hits("/pic.png"), 2);
    // Both downloads add their own entry, so the entry count can exceed the number of distinct
    // addresses.
    EXPECT_EQ(dispatcher().textureCache().cachedElementCount(), 2u);
}

TEST_F(URLDispatcherTest, IgnoredAndCancelledRequestsNeverCallBack)
{
    int calls = 0;
    // An empty address, or a request with no callback at all, is dropped before it counts as
    // pending.
    URLDispatcher::TextureCallMain("", [&](std::shared_ptr<Texture>) { ++calls; }, [&](const std::string&) { ++calls; });
    URLDispatcher::TextureCallMain(server.Url("/pic.png"), nullptr, nullptr);
    EXPECT_EQ(URLDispatcher::pendingCallCountMain(), 0u);

    Outcome first, second, other;
    Request("/pic.png", first, "menu");
    Request("/pic.png", second, "menu");
    Request("/pic.png", other, "login");
    // With false one matching request is cancelled, with true all of them; the request under
    // "login" must be untouched either way.
    URLDispatcher::CancelCallMain("menu", false);
    ASSERT_TRUE(WaitForDownloads());
    EXPECT_EQ(first.successes + first.failures, 0) << "only the earlier request of the context is cancelled";
    EXPECT_EQ(second.successes, 1);
    EXPECT_EQ(other.successes, 1);
    EXPECT_EQ(dispatcher().textureCache().cachedElementCount(), 2u) << "a cancelled result is not cached";

    // Empties the cache for the second half. Otherwise the next requests would be answered at
    // once, leaving nothing to cancel.
    engine.RunFrames(1, 0.0f);
    clock.Advance(2 * 3600);
    engine.RunFrames(11, 1.0f);
    Outcome a, b;
    Request("/pic.png", a, "menu");
    Request("/pic.png", b, "menu");
    URLDispatcher::CancelCallMain("menu", true);
    ASSERT_TRUE(WaitForDownloads());
    EXPECT_FALSE(a.done());
    EXPECT_FALSE(b.done());
    EXPECT_EQ(calls, 0);
}

TEST_F(URLDispatcherTest, SoundClipsAreCachedPerAddressAndType)
{
    std::vector<std::shared_ptr<AudioClip>> clips;
    auto onClip = [&](std::shared_ptr<AudioClip> i_Clip) { clips.push_back(std::move(i_Clip)); };
    URLDispatcher::AudioClipCallMain(server.Url("/sound.wav"), AudioType::Wav, onClip, nullptr);
    ASSERT_TRUE(WaitForDownloads());
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_TRUE(clips[0]);
    EXPECT_EQ(clips[0]->type(), AudioType::Wav);
    // The 12 bytes are the whole reply body, kept as received.
    EXPECT_EQ(clips[0]->data().size(), 12u);

    URLDispatcher::AudioClipCallMain(server.Url("/sound.wav"), AudioType::Wav, onClip, nullptr);
    EXPECT_EQ(clips.size(), 2u) << "from the cache";
    // Same address, different type: the cached clip must not be returned, so this goes back to the
    // server.
    URLDispatcher::AudioClipCallMain(server.Url("/sound.wav"), AudioType::OggVorbis, onClip, nullptr);
    ASSERT_TRUE(WaitForDownloads());
    EXPECT_EQ(clips.size(), 3u);
    EXPECT_EQ(server.Hits("/sound.wav"), 2) << "another type is another entry";
}

TEST_F(URLDispatcherTest, SwitchedOffServiceStopsItsDownloadsAndTwinsGoQuietWithoutIt)
{
    Outcome stopped;
    Request("/pic.png", stopped);
    // Switched off before any frame has run for this request, so its download cannot complete.
    dispatcher().gameObject()->SetActive(false);
    // Waits for the request to reach the server, so that silence afterwards is due to the stopped
    // service and not to a slow connection.
    engine.StepUntil([&] { return server.Hits("/pic.png") > 0; }, 200000, 0.001f);
    engine.RunFrames(50, 0.001f);
    EXPECT_FALSE(stopped.done());
    EXPECT_EQ(URLDispatcher::pendingCallCountMain(), 1u) << "a stopped download stays pending";

    dispatcher().gameObject()->SetActive(true);
    clock.Advance(1.0);
    Outcome after;
    Request("/pic.png", after);
    // Waits on this outcome alone, because the stopped request keeps the pending count from ever
    // reaching 0.
    ASSERT_TRUE(engine.StepUntil([&] { return after.done(); }, 200000, 0.001f));
    EXPECT_EQ(after.successes, 1);
    EXPECT_EQ(URLDispatcher::pendingCallCountMain(), 1u) << "the stopped request never ends";

    // Destruction takes effect in the next step. From then on the static calls must neither bring
    // the service back nor call anyone.
    Object::Destroy(dispatcher().gameObject());
    engine.Step(0.0f);
    Outcome none;
    Request("/pic.png", none);
    EXPECT_FALSE(URLDispatcher::initializedMain());
    EXPECT_EQ(URLDispatcher::pendingCallCountMain(), 0u);
    engine.RunFrames(20, 0.001f);
    EXPECT_FALSE(none.done());
}
