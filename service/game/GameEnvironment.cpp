/*
 * Builds the live environment for the rules from the player store's clock and one seeded random
 * generator.
 */
#include "service/game/GameEnvironment.h"

#include "service/PlayerStore.h"

#include <mutex>
#include <random>

std::shared_ptr<GameEnvironment> GameEnvironment::System()
{
    auto environment = std::make_shared<GameEnvironment>();
    environment->now = [] { return PlayerStore::NowMilliseconds(); };
    struct Source
    {
        std::mutex mutex;
        std::mt19937_64 engine{std::random_device{}()};
    };
    // Copies of the function share this one engine, so the lock keeps concurrent draws from
    // disturbing its state.
    auto source = std::make_shared<Source>();
    environment->random = [source](uint64_t i_Bound) {
        std::lock_guard lock(source->mutex);
        return std::uniform_int_distribution<uint64_t>(0, i_Bound - 1)(source->engine);
    };
    return environment;
}
