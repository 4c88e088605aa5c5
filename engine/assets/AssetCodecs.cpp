// Decoders of the asset kinds bundles carry.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

std::shared_ptr<AudioClip> AssetCodec<AudioClip>::Decode(const std::string& i_Bytes) { return AudioClip::FromWav(i_Bytes, ""); }

std::shared_ptr<Texture> AssetCodec<Texture>::Decode(const std::string& i_Bytes) { return Texture::Decode(i_Bytes); }

// A sprite is stored as plain image bytes, the same as a texture; only the kind name in the index
// tells them apart.
std::shared_ptr<Sprite> AssetCodec<Sprite>::Decode(const std::string& i_Bytes) { return Sprite::Create(Texture::Decode(i_Bytes)); }

std::shared_ptr<AssetBundleManifest> AssetCodec<AssetBundleManifest>::Decode(const std::string& i_Bytes)
{
    // Null for malformed text, which AssetRef holds as empty, so LoadAsset returns nothing.
    return AssetBundleManifest::Parse(i_Bytes);
}
