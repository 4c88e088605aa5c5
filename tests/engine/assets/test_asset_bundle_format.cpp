#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"

#include <gtest/gtest.h>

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
    bundle->Unload(true);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("a"), nullptr);
}

TEST(AssetBundleFormat, MalformedArchivesAreRefused)
{
    const std::string good = AssetBundleBuilder("b").Add("a", "text", std::string(4096, 'x')).Build();
    std::string truncated = good.substr(0, good.size() / 2);
    std::string flipped = good;
    flipped[good.size() / 3] ^= 0x40;
    const std::string twice = AssetBundleBuilder("b").Add("a", "text", "1").Add("a", "text", "2").Build();
    const std::string big = AssetBundleBuilder("b").Add("a", "text", std::string(AssetBundle::kMaxEntryBytes + 1, 'x')).Build();
    for (const std::string& bytes : {std::string(), std::string("PK\3\4junk"), truncated, flipped, twice, big})
    {
        std::string error;
        EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetBundleManifestTest, TransitiveDependenciesNeededOnesFirst)
{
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
    for (const char* bad : {"[]", "{}", R"({"bundles":[{"hash":"x"}]})", R"({"bundles":[{"name":"a","crc":-1}]})",
                            R"({"bundles":[{"name":"a","dependencies":[1]}]})", "not json"})
        EXPECT_EQ(AssetBundleManifest::Parse(bad), nullptr) << bad;
}
