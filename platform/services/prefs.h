// Preference store: typed int, float and string values by key in one SQLite file (WAL mode).
// Read and written by game code at any phase of the frame on the main thread; reads are served
// from memory, each set is one committed transaction, and nothing waits for a file another
// program has locked. Leans on libsqlite3 and platform/core/log.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Prefs {
public:
    // A store that lives in memory only, for tests of code that uses preferences.
    Prefs();
    // Opens or creates the store file. Never fails: a file that is damaged (not a database, or
    // malformed) is reported in one error line, moved aside as `path`.corrupt-N and replaced by
    // an empty store. Any other fault (a full disk, an I/O error, a file that cannot be opened
    // or stays locked) leaves the file as it is: one error line says progress cannot be saved
    // now, and the store keeps values in memory for this run.
    explicit Prefs(const std::string& path);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A missing key, or a key that holds another type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Each set replaces whatever the key held, of any type, and has reached the operating
    // system when it returns, so it survives the process being killed. While another program
    // holds the file's write lock (or a write fails) the change waits in memory, after one line
    // saying so, and goes to the file with a later call once it can; the store's close waits up
    // to two seconds for the lock and names what it still could not write.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Forces everything set so far onto the disk itself (survives a power cut). False when that
    // failed: after an error line, or while changes wait for a locked file.
    bool Save();

    // Whether values reach a file (false for the in-memory store and after a fallback).
    bool IsPersistent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
