// Preference store on SQLite. All values are loaded into a map when the store opens and reads
// never touch SQLite. Each change joins a queue of waiting changes, and the queue is written in
// one transaction at once; when another program holds the file's write lock the queue waits and
// is tried again on later calls (and when the store closes), so no frame waits on the lock.
// WAL with synchronous=NORMAL makes a commit survive a killed process; Save checkpoints so the
// database file itself is synced and the values survive a power cut as well.
#include "platform/services/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <variant>

#include "platform/core/log.h"

namespace platform {
namespace {

using Value = std::variant<int, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
// The last change of each key: the value to store, or none to delete the key, and whether it
// still waits for the file. Entries stay once made, so a change to a key already changed
// allocates nothing.
struct Change {
    std::optional<Value> value;
    bool waiting = false;
};
using ChangeMap = std::map<std::string, Change, std::less<>>;
using Clock = std::chrono::steady_clock;

// Type tags as stored, in words so the file reads plainly in the sqlite3 shell.
constexpr std::string_view kIntTag = "int";
constexpr std::string_view kFloatTag = "float";
constexpr std::string_view kStringTag = "string";

// The value column has no declared type, so SQLite keeps each value exactly as bound.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";

// At launch and at quit the store may wait this long for a second copy of the game to let go
// of the write lock; during play it never waits.
constexpr int kOpenAndCloseWaitMs = 2000;
// While changes wait for the lock, reads try them again at most this often.
constexpr auto kRetryEvery = std::chrono::milliseconds(250);

enum class OpenOutcome { Ready, Damaged, Unavailable };

// Only a file that is not a database or is malformed is damaged and may be moved aside. A full
// disk, an I/O error, a file that cannot be opened or a lock say nothing about the file's
// health: it is left as it is.
OpenOutcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return OpenOutcome::Damaged;
        default:
            return OpenOutcome::Unavailable;
    }
}

bool IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// An empty view may have a null data pointer, which SQLite would store as NULL, not "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

// Decodes one stored row; nullopt for a type tag or value this store never writes.
std::optional<Value> DecodeRow(sqlite3_stmt* row) {
    std::string_view type = ColumnText(row, 1);
    int storage = sqlite3_column_type(row, 2);
    if (type == kIntTag && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < INT32_MIN || v > INT32_MAX) {
            return std::nullopt;
        }
        return Value(static_cast<int>(v));
    }
    // SQLite turns a bound NaN into NULL.
    if (type == kFloatTag && storage == SQLITE_NULL) {
        return Value(std::nanf(""));
    }
    if (type == kFloatTag && storage == SQLITE_FLOAT) {
        return Value(static_cast<float>(sqlite3_column_double(row, 2)));
    }
    if (type == kStringTag && storage == SQLITE_TEXT) {
        return Value(std::string(ColumnText(row, 2)));
    }
    return std::nullopt;
}

// Renames a damaged store and its journal files to `path`.corrupt-N with the first free N, so
// the data stays for anyone who wants to recover it and no stale journal meets the new store.
std::optional<std::string> MoveAside(const std::string& path, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec)) {
            break;
        }
    }
    fs::rename(path, aside, ec);
    if (ec) {
        reason += "; cannot move it aside: " + ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path + suffix, ec)) {
            continue;
        }
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            fs::remove(path + suffix, ec);
        }
    }
    return aside;
}

}  // namespace

struct Prefs::Impl {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteOne = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    ValueMap values;
    // Changes not yet in the file, applied after a delete of every key when `clearFirst`.
    ChangeMap changes;
    int waiting = 0;  // entries of `changes` that wait
    bool clearFirst = false;
    Clock::time_point lastTry{};
    // After one failed write, further failures stay quiet until a write succeeds again.
    bool writeFailing = false;

    ~Impl() {
        WriteWaitingAtClose();
        Close();
    }

    void Close() {
        for (sqlite3_stmt** statement : {&upsert, &deleteOne, &deleteAll, &begin, &commit}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    OpenOutcome Fail(int rc, std::string& reason) {
        reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return Classify(rc);
    }

    // Runs a statement that yields one text row (a pragma's answer).
    int QueryText(const char* sql, std::string& answer) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
        }
        if (rc == SQLITE_ROW) {
            answer = ColumnText(statement, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc;
    }

    OpenOutcome Open(std::string& reason) {
        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            return Fail(rc, reason);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kOpenAndCloseWaitMs);
        // A write-protected file opens read-only; leave it as it is rather than move it aside.
        if (sqlite3_db_readonly(db, "main") == 1) {
            reason = "the file is read-only";
            return OpenOutcome::Unavailable;
        }
        std::string answer;
        if ((rc = QueryText("PRAGMA quick_check", answer)) != SQLITE_OK) {
            return Fail(rc, reason);
        }
        if (answer != "ok") {
            // The answer spans lines; the log keeps one line of it.
            std::replace(answer.begin(), answer.end(), '\n', ' ');
            reason = "integrity check: " + answer.substr(0, 160);
            return OpenOutcome::Damaged;
        }
        if ((rc = QueryText("PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) {
            return Fail(rc, reason);
        }
        // Where WAL is unavailable (no shared memory on the file system), full sync per commit
        // keeps the same promise.
        const char* sync =
            answer == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
        if ((rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, kDeleteOne, -1, &deleteOne, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, kDeleteAll, -1, &deleteAll, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, kBegin, -1, &begin, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, kCommit, -1, &commit, nullptr)) != SQLITE_OK ||
            (rc = Load()) != SQLITE_DONE) {
            return Fail(rc, reason);
        }
        sqlite3_busy_timeout(db, 0);
        return OpenOutcome::Ready;
    }

    int Load() {
        sqlite3_stmt* select = nullptr;
        int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
        ValueMap loaded;
        int ignored = 0;
        while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
            std::optional<Value> value = DecodeRow(select);
            if (value) {
                loaded.emplace(ColumnText(select, 0), std::move(*value));
            } else {
                ++ignored;
            }
            rc = SQLITE_OK;
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) {
            return rc;
        }
        if (ignored > 0) {
            Log::Warning("preference store " + path + ": " + std::to_string(ignored) +
                         " entries of an unknown type are ignored and read as defaults");
        }
        values = std::move(loaded);
        return rc;
    }

    static int Step(sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int StoreOne(std::string_view key, const std::optional<Value>& change) {
        if (!change) {
            BindText(deleteOne, 1, key);
            return Step(deleteOne);
        }
        const Value& value = *change;
        BindText(upsert, 1, key);
        if (const int* i = std::get_if<int>(&value)) {
            BindText(upsert, 2, kIntTag);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            BindText(upsert, 2, kFloatTag);
            sqlite3_bind_double(upsert, 3, *f);
        } else {
            BindText(upsert, 2, kStringTag);
            BindText(upsert, 3, std::get<std::string>(value));
        }
        return Step(upsert);
    }

    // Every waiting change in one transaction: all of them reach the file, or none and they
    // keep waiting.
    int StoreWaiting() {
        int rc = Step(begin);
        if (rc != SQLITE_OK)
            return rc;
        if (clearFirst)
            rc = Step(deleteAll);
        for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
            if (it->second.waiting)
                rc = StoreOne(it->first, it->second.value);
        }
        if (rc == SQLITE_OK)
            rc = Step(commit);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }

    bool HasWaiting() const { return db != nullptr && (clearFirst || waiting > 0); }

    void NothingWaits() {
        for (auto& [key, change] : changes) change.waiting = false;
        waiting = 0;
    }

    // Writes the waiting changes; on a failure they stay queued and the first failure of a run
    // of failures is reported in one line.
    void WriteWaiting() {
        if (!HasWaiting())
            return;
        lastTry = Clock::now();
        const int rc = StoreWaiting();
        if (rc == SQLITE_OK) {
            NothingWaits();
            clearFirst = false;
            writeFailing = false;
            return;
        }
        if (!writeFailing)
            ReportWriteFault(rc);
        writeFailing = true;
    }

    void ReportWriteFault(int rc) {
        const std::string store = "preference store " + path;
        if (IsBusy(rc)) {
            Log::Warning(store + " is locked by another program; progress is kept and written " +
                         "once the store is free");
            return;
        }
        Log::Error(store + ": cannot store " + ChangeNames() + " (" + sqlite3_errmsg(db) +
                   "); progress cannot be saved now, it is kept and written once the store " +
                   "works again");
    }

    std::string ChangeNames() const {
        if (clearFirst)
            return "the deletion of every key";
        auto first = changes.begin();
        while (!first->second.waiting) ++first;
        const std::string name = "\"" + first->first + "\"";
        return waiting == 1 ? name : name + " and " + std::to_string(waiting - 1) + " more changes";
    }

    // Reads try the waiting changes again now and then, so they reach the file soon after the
    // lock is gone even when the game sets nothing more for a while.
    void RetryNowAndThen() {
        if (HasWaiting() && Clock::now() - lastTry >= kRetryEvery)
            WriteWaiting();
    }

    // At quit the store may wait for the lock a little; what still cannot be written is named.
    void WriteWaitingAtClose() {
        if (!HasWaiting())
            return;
        sqlite3_busy_timeout(db, kOpenAndCloseWaitMs);
        writeFailing = false;
        const int rc = StoreWaiting();
        if (rc == SQLITE_OK)
            return;
        Log::Error("preference store " + path + ": " + ChangeNames() +
                   " could not be written before quitting (" + sqlite3_errmsg(db) + ")");
    }

    void Note(std::string_view key, std::optional<Value> value) {
        if (db == nullptr)
            return;
        auto it = changes.find(key);
        if (it == changes.end())
            it = changes.emplace(std::string(key), Change()).first;
        it->second.value = std::move(value);
        if (!it->second.waiting) {
            it->second.waiting = true;
            ++waiting;
        }
        WriteWaiting();
    }

    void NoteDeleteAll() {
        if (db == nullptr)
            return;
        NothingWaits();
        clearFirst = true;
        WriteWaiting();
    }

    template <typename T>
    const T* Find(std::string_view key) {
        RetryNowAndThen();
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    template <typename T>
    void Set(std::string_view key, T value) {
        auto it = values.find(key);
        if (it == values.end()) {
            it = values.emplace(std::string(key), Value()).first;
        }
        it->second = std::move(value);
        Note(key, it->second);
    }
};

Prefs::Prefs() : impl_(std::make_unique<Impl>()) {}

Prefs::Prefs(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    std::string reason;
    OpenOutcome outcome = impl_->Open(reason);
    if (outcome == OpenOutcome::Ready) {
        return;
    }
    impl_->Close();
    const std::string store = "preference store " + path;
    const std::string inMemory =
        "; progress cannot be saved now and is kept in memory for this run only";
    std::error_code ec;
    if (outcome == OpenOutcome::Damaged && std::filesystem::exists(path, ec)) {
        if (std::optional<std::string> aside = MoveAside(path, reason)) {
            std::string retryReason;
            if (impl_->Open(retryReason) == OpenOutcome::Ready) {
                Log::Error(store + " is unreadable (" + reason + "); moved it to " + *aside +
                           " and started with default values");
                return;
            }
            impl_->Close();
            Log::Error(store + " is unreadable (" + reason + "); moved it to " + *aside +
                       " but cannot create a new one (" + retryReason + ")" + inMemory);
            return;
        }
        Log::Error(store + " is unreadable (" + reason + ")" + inMemory);
        return;
    }
    Log::Error(store + " cannot be used (" + reason + ")" + inMemory +
               "; the file is left as it is");
}

Prefs::~Prefs() = default;

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const int* value = impl_->Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = impl_->Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = impl_->Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    impl_->Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    impl_->Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    impl_->Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    impl_->RetryNowAndThen();
    return impl_->values.find(key) != impl_->values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it != impl_->values.end()) {
        impl_->values.erase(it);
    }
    // Also clears a stored entry that was ignored at load for its unknown type.
    impl_->Note(key, std::nullopt);
}

void Prefs::DeleteAll() {
    impl_->values.clear();
    impl_->NoteDeleteAll();
}

bool Prefs::Save() {
    if (impl_->db == nullptr) {
        return true;
    }
    impl_->WriteWaiting();
    if (impl_->HasWaiting()) {
        return false;  // reported when the changes began to wait
    }
    int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        return true;
    }
    // The commits already survive a killed process; the file catches up at a later checkpoint.
    if (IsBusy(rc)) {
        return false;
    }
    Log::Error("preference store " + impl_->path +
               ": cannot flush to disk: " + sqlite3_errmsg(impl_->db));
    return false;
}

bool Prefs::IsPersistent() const {
    return impl_->db != nullptr;
}

}  // namespace platform
