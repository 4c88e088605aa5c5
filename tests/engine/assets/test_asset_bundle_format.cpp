/*
 * Tests the bundle archive format and the manifest that records which bundles depend on which.
 * Well-formed archives come from the builder, while a small zip helper writes indexes with wrong
 * member types directly. Loading goes from bytes to a bundle and then to assets by name and type,
 * and a refused archive must give null plus an error text. The manifest tests cover dependency
 * order, a cycle, malformed input and a very long chain.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace
{
// An archive holding the given files as they are, for indexes the builder would never write.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& i_Files)
{
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // zip_close drops the archive's reference to the buffer. This extra one keeps the written
    // bytes readable afterwards, and zip_source_free at the end releases it.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    // The final 0 means libzip neither copies nor frees the bytes. They are read during zip_close,
    // so i_Files must stay alive until then.
    for (const auto& [name, bytes] : i_Files)
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
    zip_close(zip);
    std::string out;
    zip_source_open(buffer);
    // The size is found by seeking to the end and asking for the position; the read then has to
    // start from the beginning again.
    zip_source_seek(buffer, 0, SEEK_END);
    out.resize(static_cast<size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}
}

TEST(AssetBundleFormat, RoundTripAndKinds)
{
    const std::string bytes = AssetBundleBuilder("b").Add("a", "text", "hello").Add("m", "manifest", R"({"bundles":[]})").Build();
    EXPECT_EQ(bytes, AssetBundleBuilder("b").Add("a", "text", "hello").Add("m", "manifest", R"({"bundles":[]})").Build())
        << "the same content gives the same archive";
    std::string error;
    auto bundle = AssetBundle::LoadFromMemory(bytes, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->name(), "b");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("a")->text, "hello");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("m"), nullptr) << "stored as another kind";
    EXPECT_NE(bundle->LoadAsset<AssetBundleManifest>("m"), nullptr);
    // After unloading, the bundle object still exists but a lookup that worked before gives null.
    bundle->Unload(true);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("a"), nullptr);
}

TEST(AssetBundleFormat, MalformedArchivesAreRefused)
{
    const std::string good = AssetBundleBuilder("b").Add("a", "text", std::string(4096, 'x')).Build();
    std::string truncated = good.substr(0, good.size() / 2);
    std::string flipped = good;
    // Toggles a single bit a third of the way into the archive, leaving its size unchanged.
    flipped[good.size() / 3] ^= 0x40;
    const std::string twice = AssetBundleBuilder("b").Add("a", "text", "1").Add("a", "text", "2").Build();
    // One byte above the entry limit, so this probes the exact boundary.
    const std::string big = AssetBundleBuilder("b").Add("a", "text", std::string(AssetBundle::kMaxEntryBytes + 1, 'x')).Build();
    // Index members of another kind than the format's.
    const std::string asset = "assets/0";
    const std::string formatText = Zip({{"index.json", R"({"format":"1","name":"b","assets":[]})"}});
    const std::string nameNumber = Zip({{"index.json", R"({"format":1,"name":2,"assets":[]})"}});
    const std::string fileNumber = Zip({{"index.json", R"({"format":1,"name":"b","assets":[{"name":"a","kind":"text","file":0}]})"}, {asset, "x"}});
    // The 100000 nested arrays sit in an extra member while the rest of the index is well formed,
    // so the nesting is what must be refused.
    const std::string deep = Zip({{"index.json", R"({"format":1,"name":"b","assets":[],"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}"}});
    // The control case: a hand-written archive with correct types loads, so the refusals below
    // come from the altered members and not from the Zip helper.
    ASSERT_TRUE(AssetBundle::LoadFromMemory(Zip({{"index.json", R"({"format":1,"name":"b","assets":[{"name":"a","kind":"text","file":"assets/0"}]})"}, {asset, "x"}})));
    for (const std::string& bytes : {std::string(), std::string("PK\3\4junk"), truncated, flipped, twice, big, formatText, nameNumber, fileNumber, deep})
    {
        std::string error;
        EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetBundleManifestTest, TransitiveDependenciesNeededOnesFirst)
{
    // The last bundle depends on "top" again, closing a cycle. From "top" the walk enters "mid",
    // which needs "base" and "shared" first; "shared" leads back to the start, which is not
    // listed, and then "mid" follows. The direct dependency on "base" adds no second entry.
    auto manifest = AssetBundleManifest::Parse(R"({"bundles":[
        {"name":"top","hash":"h1","crc":7,"dependencies":["mid","base"]},
        {"name":"mid","dependencies":["base","shared"]},
        {"name":"base"},
        {"name":"shared","dependencies":["top"]}]})");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllDependencies("top"), (std::vector<std::string>{"base", "shared", "mid"}));
    EXPECT_EQ(manifest->GetAllDependencies("nothing"), std::vector<std::string>{});
    EXPECT_EQ(manifest->GetAssetBundleHash("top"), "h1");
    EXPECT_EQ(manifest->GetAssetBundleCrc("top"), 7u);
    // In turn: an array at the top, no bundle list, a bundle without a name, a negative checksum,
    // a dependency that is a number, and text that is not JSON.
    for (const char* bad : {"[]", "{}", R"({"bundles":[{"hash":"x"}]})", R"({"bundles":[{"name":"a","crc":-1}]})",
                            R"({"bundles":[{"name":"a","dependencies":[1]}]})", "not json"})
        EXPECT_EQ(AssetBundleManifest::Parse(bad), nullptr) << bad;
}

TEST(AssetBundleManifestTest, LongChainsAreWalkedWithoutRecursionAndCutAtTheDepthBound)
{
    constexpr int kLinks = 100000;
    std::string text = R"({"bundles":[)";
    // Builds b0 -> b1 -> ... -> b100000, each link needing the next. The last one is added
    // separately, without dependencies or a trailing comma.
    for (int i = 0; i < kLinks; ++i)
        text += R"({"name":"b)" + std::to_string(i) + R"(","dependencies":["b)" + std::to_string(i + 1) + R"("]},)";
    text += R"({"name":"b)" + std::to_string(kLinks) + R"("}]})";
    auto manifest = AssetBundleManifest::Parse(text);
    ASSERT_TRUE(manifest);
    const std::vector<std::string> deps = manifest->GetAllDependencies("b0");
    // With a bound of N the result is bN down to b1: the deepest bundle reached comes first and
    // the direct dependency last.
    ASSERT_EQ(deps.size(), AssetBundleManifest::kMaxDependencyDepth);
    EXPECT_EQ(deps.front(), "b" + std::to_string(AssetBundleManifest::kMaxDependencyDepth));
    EXPECT_EQ(deps.back(), "b1");
    // A short chain from near its end is whole.
    EXPECT_EQ(manifest->GetAllDependencies("b" + std::to_string(kLinks - 2)), (std::vector<std::string>{"b" + std::to_string(kLinks), "b" + std::to_string(kLinks - 1)}));
}
