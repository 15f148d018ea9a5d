// Test helper: a fresh data folder per test and an engine over it that can be "restarted"
// (destroyed and recreated on the same folder, as a new launch of the game would be).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/engine.h"

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wingrun-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
        EXPECT_FALSE(path_.empty()) << "cannot create a temporary data folder";
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::string path_;
};

// An engine on the folder; Restart ends the current one first (only one engine may exist).
class EngineOnDataDir {
public:
    explicit EngineOnDataDir(const std::string& dataDir) : dataDir_(dataDir) { Restart(); }

    platform::Engine& Restart() {
        engine_.reset();
        platform::EngineConfig config;
        config.dataDir = dataDir_;
        engine_ = std::make_unique<platform::Engine>(config);
        return *engine_;
    }
    platform::Engine& operator*() { return *engine_; }
    platform::Engine* operator->() { return engine_.get(); }

private:
    std::string dataDir_;
    std::unique_ptr<platform::Engine> engine_;
};
