// The readers: a content library of their own on the folder, loading only the one record into
// the running engine, or into an engine of their own (in-memory preferences, no scene) when there
// is none, as for `wingrun balance`.
#include "app/balance_asset_reader.h"

#include <optional>

#include "app/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace wingrun {
namespace {

template <class T>
bool ReadAsset(const std::string& contentDir, const char* path, T& out, std::string& error) {
    platform::TypeRegistry registry;
    RegisterAllTypes(registry);
    std::optional<platform::Engine> own;
    if (!platform::Engine::HasCurrent())
        own.emplace(platform::EngineConfig{});
    platform::ContentLibrary library(registry, contentDir, &platform::Engine::Current());
    platform::AssetRef<T> asset;
    {
        platform::LogCapture quiet;  // the fault is handed back, not logged twice
        asset = library.LoadAsset<T>(path);
    }
    if (asset) {
        out = *asset;
        return true;
    }
    error = library.Errors().empty() ? contentDir + "/" + path + ": cannot be read"
                                     : library.Errors().front();
    return false;
}

}  // namespace

bool ReadTypicalPlayer(const std::string& contentDir, TypicalPlayer& out, std::string& error) {
    return ReadAsset(contentDir, kTypicalPlayerAsset, out, error);
}

bool ReadBalanceTargets(const std::string& contentDir, BalanceTargets& out, std::string& error) {
    return ReadAsset(contentDir, kBalanceTargetsAsset, out, error);
}

}  // namespace wingrun
