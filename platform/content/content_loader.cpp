// The content library: a load is a batch that stages every file it needs (parsing and
// checking, creating nothing), settles which files are sound (a file that uses a faulty one is
// faulty too), then creates the sound ones. Start-up, hot reload and validate only.
#include "platform/content/content_loader.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "platform/content/content_source.h"
#include "platform/content/detail/content_stage.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

using detail::Json;

// Turns content files into records, object templates and scene builders. A ContentLibrary call
// makes a Batch, requests paths, and calls Run, which stages files from a queue until no new use
// turns up and then fails the users of faulty files. Commit creates the sound ones and moves their
// entries into ContentState, which outlasts the batches. Fields refer to other files through one
// shared slot per path, so a reload can swap what a slot holds without touching its users. Sound
// paths must be listed before Commit, which empties the staged set.
enum class Kind { Prefab, Scene, Asset };

// The article is part of the text because messages join two of these, as in: is a data asset, not
// a prefab.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Prefab:
            return "a prefab";
        case Kind::Scene:
            return "a scene";
        case Kind::Asset:
            return "a data asset";
    }
    return "?";
}

// What a file under the content folder holds, by its top folder.
std::optional<Kind> KindOfPath(const std::string& path) {
    // Without a slash, find gives npos and substr returns the whole path, so a file directly in
    // the content folder, such as build.json, equals its own top and has no kind.
    const std::string top = path.substr(0, path.find('/'));
    if (top == path)
        return std::nullopt;
    if (top == "scenes")
        return Kind::Scene;
    if (top == "prefabs" || top == "ui")
        return Kind::Prefab;
    if (top == "data" || top == "levels" || top == "materials" || top == "sounds")
        return Kind::Asset;
    // LoadGame and Validate pass over files in other folders when they walk the source's list. A
    // load by path doesn't come through here; it takes the kind its caller asks for.
    return std::nullopt;
}

const std::string kScenePrefix = "scenes/";
const std::string kBuildList = "build.json";

std::string ScenePath(const std::string& name) {
    return kScenePrefix + name + ".json";
}
// Undoes ScenePath, and needs a path with both the prefix and the five characters of .json. For
// scenes/Main.json that is 16 - 7 - 5 = 4 characters from offset 7: Main.
std::string SceneName(const std::string& path) {
    return path.substr(kScenePrefix.size(), path.size() - kScenePrefix.size() - 5);
}

// A file this one uses: a template or record through a field, or a template nested in it.
struct Edge {
    // Path of the used file, which may not be staged yet when the edge is recorded.
    std::string target;
    Kind kind;
    // Set for a record used through a field, whose type must match exactly; empty for templates.
    std::optional<std::type_index> assetType;
    // Where in the using file the reference stands, for the message if the target turns out
    // faulty.
    std::string jsonPath;
    // Changes the wording of a message, not the check.
    bool nested;
};

// What one file was staged into. The kind decides which of prefab, sceneRoots and asset is filled.
// The entry moves from the batch to the library once the file proves sound.
struct FileEntry {
    std::string path;
    Kind kind = Kind::Prefab;
    // The source's stamp at staging time; Reload stages the file again when the current one
    // differs.
    std::optional<std::uint64_t> stamp;
    // Kept after staging so that another file nesting this template can be given its JSON without
    // a second read.
    std::shared_ptr<const Json> doc;
    std::unique_ptr<detail::StagedNode> prefab;
    std::vector<std::unique_ptr<detail::StagedNode>> sceneRoots;
    detail::StagedAsset asset;
    std::vector<Edge> edges;
};

// Unknown is not stored: it is StatusOf's answer for a file that neither the batch nor the library
// has. Missing stays apart from Failed because the complaint belongs to whoever asked for the
// file.
enum class Status { Unknown, Loading, Ok, Failed, Missing };

// The DOM parser with the place of a fault kept, so a fault that the JSON library words
// without one (a number overflow) still gets a line and column.
class PositionedSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    // The false turns the library's exceptions off, so a fault arrives at parse_error instead of
    // being thrown.
    explicit PositionedSax(Json& result) : json_sax_dom_parser(result, false) {}
    // Hides the base class's handler; sax_parse is a template on the handler's type, so it calls
    // this one. Returning false stops the parse.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) {
        failed = true;
        // The position counts the bytes read up to the token's end, so position 12 with a 5-byte
        // token gives 7. A token text longer than the position gives 0, where the unsigned
        // subtraction would wrap.
        tokenStart = position >= lastToken.size() ? position - lastToken.size() : 0;
        message = ex.what();
        return false;
    }
    bool failed = false;
    std::size_t tokenStart = 0;  // byte offset of the token the fault was found in
    std::string message;
};

// "line L, column C: what": the library's own place when it gives one, else the token's.
std::string DescribeSyntaxFault(const std::string& text, const PositionedSax& sax) {
    std::string message = sax.message;
    // Drops the library's bracketed exception id from the front of the message.
    const std::size_t bracket = message.find("] ");
    if (bracket != std::string::npos)
        message = message.substr(bracket + 2);
    const std::string at = "parse error at ";
    if (message.rfind(at, 0) == 0) {
        const std::size_t colon = message.find(": ");
        if (colon != std::string::npos) {
            return message.substr(at.size(), colon - at.size()) +
                   ": not valid JSON: " + message.substr(colon + 2);
        }
    }
    // Counts the place by hand for messages without one. Lines and columns start at 1 and columns
    // count bytes: a token at offset 8 on a line that begins at offset 2 is in column 8 - 2 + 1 =
    // 7.
    const std::size_t start = std::min(sax.tokenStart, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < start; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(start - lineStart + 1) +
           ": not valid JSON: " + message;
}

// On a fault this adds one line to the errors and returns false with the output reset to null.
bool ParseDocument(const std::string& path, const std::string& text, Json& out,
                   std::vector<std::string>& errors) {
    PositionedSax sax(out);
    Json::sax_parse(text.begin(), text.end(), &sax);
    if (!sax.failed)
        return true;
    errors.push_back(OneLine(path + ": " + DescribeSyntaxFault(text, sax)));
    // The parser fills the output as it reads, so a fault leaves half a document in it.
    out = Json();
    return false;
}

}  // namespace

// The state behind ContentLibrary, held by a shared pointer so that scene callbacks kept by the
// engine can watch it weakly. Exactly one of the owned and the given source is expected.
struct detail::ContentState {
    ContentState(const TypeRegistry& r, std::unique_ptr<DiskContentSource> owned,
                 const ContentSource* given, Engine* e)
        : registry(r),
          ownedSource(std::move(owned)),
          source(given ? *given : *ownedSource),
          engine(e) {}

    // Hands out the same slot for a path each time and makes an empty one on first use, so a field
    // can point at a file that has not been staged yet. Commit fills it.
    std::shared_ptr<detail::TemplateSlot> TemplateSlotFor(const std::string& path) {
        auto& slot = templateSlots[path];
        if (!slot) {
            slot = std::make_shared<detail::TemplateSlot>();
            slot->path = path;
        }
        return slot;
    }
    std::shared_ptr<detail::AssetSlot> AssetSlotFor(const std::string& path) {
        auto& slot = assetSlots[path];
        if (!slot) {
            slot = std::make_shared<detail::AssetSlot>();
            slot->path = path;
        }
        return slot;
    }
    bool CheckRequest(const std::string& path);
    void RegisterScene(const std::string& path);
    void BuildScene(const std::string& path, Scene& scene) const;
    // Replaces the errors and warnings of the previous call as well as logging the new ones.
    // Calling it with an empty list therefore clears both.
    void Report(std::vector<std::string> lines, std::vector<std::string> cautions = {}) {
        for (std::string& line : lines) {
            line = OneLine(line);
            Log::Error(line);
        }
        for (const std::string& line : cautions) Log::Warning(line);
        errors = std::move(lines);
        warnings = std::move(cautions);
    }

    const TypeRegistry& registry;
    std::unique_ptr<DiskContentSource> ownedSource;
    // Must stay declared after ownedSource: members are initialised in declaration order, and this
    // reference may bind to the object ownedSource holds.
    const ContentSource& source;
    // May be null, in which case Validate still works and the loading calls report an error.
    Engine* engine;
    std::map<std::string, std::unique_ptr<FileEntry>> files;  // loaded and sound
    std::map<std::string, std::shared_ptr<detail::TemplateSlot>> templateSlots;
    std::map<std::string, std::shared_ptr<detail::AssetSlot>> assetSlots;
    // Records a reload replaced: game code may still hold a pointer into one until the scene
    // that read it is torn down, so they live as long as the library.
    std::vector<std::shared_ptr<const void>> retired;
    // Names already given to the engine, so that a scene loaded again is not registered twice.
    std::set<std::string> registeredScenes;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::size_t reloadedFiles = 0;
    // Weak, because a shared pointer to itself would keep the state alive for good. The
    // ContentLibrary constructors set it, as no shared owner exists yet while this object is being
    // constructed.
    std::weak_ptr<ContentState> self;
};

namespace {

// One load: stages what it is asked for and everything that uses, settles soundness, then
// creates the sound files. `restage` names loaded files to read again (a hot reload).
class Batch final : public detail::ContentResolver {
public:
    Batch(detail::ContentState& state, std::set<std::string> restage = {})
        : state_(state), restage_(std::move(restage)) {}

    void Request(const std::string& path, Kind kind) {
        // Kept besides the queue, which Run empties: Settle goes back over the requests to report
        // missing files and files of the wrong kind.
        requested_.emplace_back(path, kind);
        queue_.emplace_back(path, kind);
    }
    // The file need not be staged. Faults of build.json are filed this way, and they leave the
    // status of other files alone, so sound scenes still load.
    void AddError(const std::string& file, std::string line) {
        errors_[file].push_back(std::move(line));
    }

    // Stages the requests and everything they use, then decides which files are sound.
    void Run() {
        // Staging a file may add more to the queue, so this runs until every use has been
        // followed. A path can be queued twice, or be staged as a nested template while it waits;
        // the status check drops the repeat.
        while (!queue_.empty()) {
            auto [path, kind] = queue_.front();
            queue_.pop_front();
            if (StatusOf(path) == Status::Unknown)
                Stage(path, kind);
        }
        Settle();
    }

    // The batch's own verdict comes first. Otherwise a file in the library counts as Ok, since
    // Commit puts just sound files there, unless it is due to be read again.
    Status StatusOf(const std::string& path) const {
        auto it = status_.find(path);
        if (it != status_.end())
            return it->second;
        if (restage_.count(path) == 0 && state_.files.count(path) > 0)
            return Status::Ok;
        return Status::Unknown;
    }
    const FileEntry* Find(const std::string& path) const {
        auto it = staged_.find(path);
        if (it != staged_.end())
            return it->second.get();
        // A file due for a second read that has not been staged yet yields null, not its old
        // entry, so new content isn't checked against the version being replaced.
        if (restage_.count(path) > 0)
            return nullptr;
        auto c = state_.files.find(path);
        return c == state_.files.end() ? nullptr : c->second.get();
    }
    bool AllSound() const {
        for (const auto& [path, lines] : errors_) {
            // Stage makes a list for each file it touches, so an empty list is normal and means no
            // fault.
            if (!lines.empty())
                return false;
        }
        for (const auto& [path, status] : status_) {
            // Missing passes here because it shows up elsewhere: Settle turns a requested one into
            // Failed, and a file that uses one gets an error of its own.
            if (status != Status::Ok && status != Status::Missing)
                return false;
        }
        return true;
    }
    // Root causes first: a line saying only that a file it uses has faults follows them.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& [path, lines] : errors_) {
            for (const std::string& line : lines) out.push_back(OneLine(line));
        }
        std::stable_partition(out.begin(), out.end(), [](const std::string& line) {
            // Must match the ending of the messages written by NestedPrefab and EdgeProblem; if
            // their wording changes, follow-on lines no longer sort last. The partition is stable,
            // so each group stays in path order.
            const std::string followOn = "\" has faults";
            // The size test comes first because the subtraction in the comparison would wrap for a
            // shorter line.
            return line.size() < followOn.size() ||
                   line.compare(line.size() - followOn.size(), followOn.size(), followOn) != 0;
        });
        return out;
    }
    const std::vector<std::string>& Warnings() const { return warnings_; }
    std::vector<std::string> SoundPaths(Kind kind) const {
        std::vector<std::string> out;
        for (const auto& [path, entry] : staged_) {
            if (entry->kind == kind && status_.at(path) == Status::Ok)
                out.push_back(path);
        }
        return out;
    }

    // Creates every sound staged file and hands it to the library.
    void Commit();

    // ---- ContentResolver
    std::shared_ptr<const detail::TemplateSlot> PrefabSlot(const std::string& path,
                                                           detail::ParseContext& ctx) override {
        // The slot is returned before anyone knows whether the file is sound. If it isn't, the
        // edge recorded here makes Settle fail the user, so a sound file's slots are filled by the
        // end of Commit.
        Use(ctx, path, Kind::Prefab, std::nullopt);
        return state_.TemplateSlotFor(path);
    }
    std::shared_ptr<const detail::AssetSlot> AssetSlotFor(const std::string& path,
                                                          std::type_index type,
                                                          detail::ParseContext& ctx) override {
        Use(ctx, path, Kind::Asset, type);
        return state_.AssetSlotFor(path);
    }
    const Json* NestedPrefab(const std::string& path, detail::ParseContext& ctx) override;
    const ContentSource& source() const override { return state_.source; }

private:
    void Use(detail::ParseContext& ctx, const std::string& path, Kind kind,
             std::optional<std::type_index> type) {
        // A nested template's own uses were recorded when that template was staged.
        if (ctx.nestingDepth() == 0) {
            staged_.at(ctx.file())->edges.push_back({path, kind, type, ctx.Path(), false});
        }
        // Queued, not staged on the spot, so two files may refer to each other through fields
        // without recursion. A nested template can't wait like this, because its JSON is needed at
        // once.
        if (StatusOf(path) == Status::Unknown)
            queue_.emplace_back(path, kind);
    }
    void Stage(const std::string& path, Kind kind);
    void StageDocument(FileEntry& entry, const Json& doc, std::vector<std::string>& errors);
    std::string EdgeProblem(const Edge& edge) const;
    void Settle();

    detail::ContentState& state_;
    std::set<std::string> restage_;
    std::map<std::string, std::unique_ptr<FileEntry>> staged_;
    std::map<std::string, Status> status_;
    std::map<std::string, std::vector<std::string>> errors_;
    std::vector<std::pair<std::string, Kind>> requested_;
    std::deque<std::pair<std::string, Kind>> queue_;
    std::vector<std::string> stack_;  // files being staged, outermost first (nesting chain)
    std::vector<std::string> warnings_;
};

void Batch::Stage(const std::string& path, Kind kind) {
    auto owned = std::make_unique<FileEntry>();
    FileEntry& entry = *owned;
    entry.path = path;
    entry.kind = kind;
    // Stored before parsing because Use looks up this entry while the document is being staged.
    // The reference stays good if nested templates are added to the map meanwhile, as the entry is
    // on the heap.
    staged_[path] = std::move(owned);
    // Anything but Unknown keeps a reference back to this file from staging it a second time.
    status_[path] = Status::Loading;
    std::vector<std::string>& errors = errors_[path];
    // Taken before the read: if the file changes between the two, the old stamp is kept and the
    // next Reload notices. The other order could pair old text with a new stamp.
    entry.stamp = state_.source.Stamp(path);
    if (!entry.stamp) {
        // No error is written here; Settle or the file that uses this one words it, knowing how it
        // was asked for.
        status_[path] = Status::Missing;
        return;
    }
    std::optional<std::string> text = state_.source.Read(path);
    if (!text) {
        // Shifting right by 20 turns bytes into MiB.
        errors.push_back(path + ": cannot be read (unreadable, or larger than " +
                         std::to_string(kMaxContentFileBytes >> 20) + " MiB)");
    } else {
        auto doc = std::make_shared<Json>();
        if (ParseDocument(path, *text, *doc, errors)) {
            // On the stack just while its document is staged, so the stack is the chain of
            // templates currently nested in one another.
            stack_.push_back(path);
            StageDocument(entry, *doc, errors);
            stack_.pop_back();
            entry.doc = std::move(doc);
        }
    }
    status_[path] = errors.empty() ? Status::Ok : Status::Failed;
}

void Batch::StageDocument(FileEntry& entry, const Json& doc, std::vector<std::string>& errors) {
    // Passing the batch as resolver brings references found in the document back to PrefabSlot,
    // AssetSlotFor and NestedPrefab.
    detail::ParseContext ctx(state_.registry, this, entry.path, errors);
    ctx.SetWarnings(warnings_);
    // A refusal has to leave a fault in the errors, since Stage marks a file Ok when that list is
    // empty.
    if (!detail::CheckDepth(doc, ctx))
        return;
    switch (entry.kind) {
        case Kind::Prefab:
            entry.prefab = detail::StagePrefab(doc, ctx);
            break;
        case Kind::Scene:
            detail::StageScene(doc, ctx, entry.sceneRoots);
            break;
        case Kind::Asset:
            detail::StageAsset(doc, ctx, entry.asset);
            break;
    }
}

const Json* Batch::NestedPrefab(const std::string& path, detail::ParseContext& ctx) {
    // A template that is still being staged further out would contain itself. The chain starts at
    // its first appearance, giving for example prefabs/a.json -> prefabs/b.json -> prefabs/a.json,
    // without the files outside the loop.
    auto onStack = std::find(stack_.begin(), stack_.end(), path);
    if (onStack != stack_.end()) {
        std::string chain;
        for (auto it = onStack; it != stack_.end(); ++it) chain += *it + " -> ";
        ctx.Fail("nested prefab cycle: " + chain + path);
        return nullptr;
    }
    if (StatusOf(path) == Status::Unknown) {
        // The count includes the outermost file, which may be a scene.
        if (static_cast<int>(stack_.size()) >= detail::kMaxNestingDepth) {
            ctx.Fail("prefabs nested deeper than " + std::to_string(detail::kMaxNestingDepth) +
                     " levels");
            return nullptr;
        }
        // Staged at once, inside the staging of the outer file, because the caller needs the
        // finished JSON when this returns.
        Stage(path, Kind::Prefab);
    }
    const FileEntry* entry = Find(path);
    const Status status = StatusOf(path);
    if (entry == nullptr || status == Status::Missing) {
        ctx.Fail("nested prefab \"" + path + "\" not found");
        return nullptr;
    }
    if (entry->kind != Kind::Prefab) {
        ctx.Fail("\"" + path + "\" is " + KindName(entry->kind) + ", not a prefab");
        return nullptr;
    }
    if (status != Status::Ok || !entry->doc) {
        ctx.Fail("nested prefab \"" + path + "\" has faults");
        return nullptr;
    }
    // A nested template may still turn out faulty when its own uses are settled.
    if (ctx.nestingDepth() == 0) {
        staged_.at(ctx.file())
            ->edges.push_back({path, Kind::Prefab, std::nullopt, ctx.Path(), true});
    }
    // The entry owns the document, so the pointer lasts as long as the entry stays in the batch or
    // the library.
    return entry->doc.get();
}

// Returns an empty string for a sound use. The checks run from the most basic cause to the finest,
// so one use yields one message.
std::string Batch::EdgeProblem(const Edge& edge) const {
    const std::string what = edge.nested                 ? "nested prefab"
                             : edge.kind == Kind::Prefab ? "prefab"
                                                         : "data asset";
    const std::string quoted = "\"" + edge.target + "\"";
    const FileEntry* entry = Find(edge.target);
    const Status status = StatusOf(edge.target);
    if (entry == nullptr || status == Status::Missing || status == Status::Unknown) {
        return what + " " + quoted + " not found";
    }
    if (entry->kind != edge.kind) {
        return quoted + " is " + KindName(entry->kind) + ", not " + KindName(edge.kind);
    }
    // Comes before the type check, as a file that failed may have no record type to compare.
    if (status != Status::Ok)
        return what + " " + quoted + " has faults";
    if (edge.assetType && entry->asset.type != nullptr &&
        entry->asset.type->type != *edge.assetType) {
        // The wanted type may not be registered as an asset; its C++ type name then stands in for
        // the authored one.
        const detail::AssetType* wanted = state_.registry.FindAsset(*edge.assetType);
        return quoted + " holds a " + entry->asset.type->name + ", not a " +
               (wanted ? wanted->name : detail::TypeName(*edge.assetType));
    }
    return "";
}

void Batch::Settle() {
    for (const auto& [path, kind] : requested_) {
        const Status status = StatusOf(path);
        const FileEntry* entry = Find(path);
        // A missing file that was asked for directly is an error in its own right; one reached
        // through a use is reported against its user.
        if (status == Status::Missing) {
            errors_[path].push_back(path + ": file not found");
            status_[path] = Status::Failed;
        } else if (entry != nullptr && entry->kind != kind) {
            errors_[path].push_back(path + ": is " + std::string(KindName(entry->kind)) + ", not " +
                                    KindName(kind));
            status_[path] = Status::Failed;
        }
    }
    // A file that uses a faulty, missing or mistyped file is faulty; repeat until it settles,
    // since uses may form cycles through fields.
    for (bool changed = true; changed;) {
        // One pass may not be enough, as files are visited in path order. If data/a.json uses
        // prefabs/b.json, which uses a faulty sounds/c.json, the first pass fails b after a was
        // visited, the second fails a, and the third changes nothing. A status here goes from Ok
        // to Failed and not back, so the loop ends even with cycles.
        changed = false;
        for (const auto& [path, entry] : staged_) {
            // Skipping files that already failed keeps their lines from being added again on later
            // passes.
            if (status_[path] != Status::Ok)
                continue;
            for (const Edge& edge : entry->edges) {
                const std::string problem = EdgeProblem(edge);
                if (problem.empty())
                    continue;
                errors_[path].push_back(path + ": " + edge.jsonPath + ": " + problem);
                status_[path] = Status::Failed;
                changed = true;
            }
        }
    }
}

// Creates what Run found sound and leaves out the rest, so one faulty file doesn't hold back
// unrelated ones. Reload, which wants all or nothing, checks AllSound first.
void Batch::Commit() {
    Engine* engine = state_.engine;
    // Records first, then their fields, then templates: a field holding a record by
    // std::shared_ptr reads it when it is filled, so every record must exist by then.
    std::vector<std::pair<FileEntry*, std::shared_ptr<void>>> records;
    for (auto& [path, entry] : staged_) {
        if (status_[path] != Status::Ok || entry->kind != Kind::Asset)
            continue;
        auto slot = state_.AssetSlotFor(path);
        if (slot->record)
            state_.retired.push_back(slot->record);
        std::shared_ptr<void> record = entry->asset.type->create();
        // The empty record goes into its slot before any field is filled, so two records that
        // refer to each other both find something there.
        slot->record = record;
        records.emplace_back(entry.get(), std::move(record));
    }
    for (auto& [entry, record] : records) detail::FillAsset(entry->asset, record.get());
    for (auto& [path, entry] : staged_) {
        if (status_[path] != Status::Ok || entry->kind != Kind::Prefab)
            continue;
        // Templates are built in the engine's template scene, apart from the scenes being played.
        auto roots = detail::Materialize({entry->prefab.get()}, engine->TemplateScene());
        auto slot = state_.TemplateSlotFor(path);
        GameObject* old = slot->root.Get();
        // The slot moves to the new root before the old one is destroyed, so it isn't left
        // pointing at a destroyed template.
        slot->root = roots.front();
        if (old != nullptr)
            engine->Destroy(old);
    }
    for (auto& [path, entry] : staged_) {
        // On a reload this replaces the previous entry, and with it the old stamp, document and
        // edges.
        if (status_[path] == Status::Ok)
            state_.files[path] = std::move(entry);
    }
    // Drops the faulty entries too. Statuses and errors remain, so StatusOf and Errors still
    // answer after a commit, while SoundPaths comes back empty.
    staged_.clear();
}

// build.json: {"scenes": ["Name", ...]}; each name has its file scenes/<name>.json.
std::vector<std::string> ReadBuildList(const ContentSource& source, const TypeRegistry& registry,
                                       std::vector<std::string>& errors) {
    // Collects the valid names in authored order; a faulty entry is reported and left out, and the
    // rest still count.
    std::vector<std::string> names;
    std::optional<std::string> text = source.Read(kBuildList);
    if (!text) {
        errors.push_back(kBuildList + ": file not found");
        return names;
    }
    Json doc;
    if (!ParseDocument(kBuildList, *text, doc, errors))
        return names;
    // There is no resolver, because the build list holds plain names and no references to
    // templates or records.
    detail::ParseContext ctx(registry, nullptr, kBuildList, errors);
    if (!detail::CheckDepth(doc, ctx))
        return names;
    if (!doc.is_object() || !doc.contains("scenes")) {
        ctx.Fail("expected {\"scenes\": [\"SceneName\", ...]}, got " + detail::Describe(doc));
        return names;
    }
    for (const auto& [key, value] : doc.items()) {
        detail::PathSegment segment(ctx, key);
        if (key != "scenes") {
            // Goes on to the next key, so one run reports all the unknown keys.
            ctx.Fail("unknown key \"" + key + "\" (scenes)");
            continue;
        }
        detail::ParseElements(value, ctx, -1, [&](const Json& e, detail::ParseContext& c) {
            std::string name;
            if (!detail::ParseLeaf(e, c, name))
                return false;
            // The name is checked as the path it becomes, so the rules for content paths cover
            // names too.
            const std::string path = ScenePath(name);
            if (!detail::CheckContentPath(path, c))
                return false;
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                return c.Fail("scene \"" + name + "\" is listed twice");
            }
            // Asks whether the file exists, not whether it is sound; faults inside it come from
            // the batch that stages it.
            if (!source.Stamp(path))
                return c.Fail("no scene file " + path);
            names.push_back(name);
            return true;
        });
    }
    return names;
}

}  // namespace

void detail::ContentState::RegisterScene(const std::string& path) {
    const std::string name = SceneName(path);
    // A second registration isn't needed after a reload, because the callback looks the file up
    // each time the scene is built.
    if (!registeredScenes.insert(name).second)
        return;
    // The engine may keep this callback longer than the library lives. The weak pointer detects
    // that, and the path and name are copied for the same reason.
    engine->RegisterScene(name, [weak = self, path, name](Scene& scene) {
        auto state = weak.lock();
        if (!state) {
            Log::Error("Scene '" + name + "' couldn't be built: its content library is gone");
            return;
        }
        state->BuildScene(path, scene);
    });
}

void detail::ContentState::BuildScene(const std::string& path, Scene& scene) const {
    auto it = files.find(path);
    if (it == files.end()) {
        Log::Error("Scene file " + path + " is not loaded");
        return;
    }
    std::vector<const detail::StagedNode*> roots;
    // Borrowed pointers: the file's entry keeps the staged nodes, so the same scene can be built
    // again later.
    for (const auto& root : it->second->sceneRoots) roots.push_back(root.get());
    detail::Materialize(roots, scene);
}

// The source is held by reference and must outlive the library's state.
ContentLibrary::ContentLibrary(const TypeRegistry& registry, const ContentSource& source,
                               Engine* engine)
    : state_(std::make_shared<detail::ContentState>(registry, nullptr, &source, engine)) {
    state_->self = state_;
}

ContentLibrary::ContentLibrary(const TypeRegistry& registry, const std::string& contentDir,
                               Engine* engine)
    : state_(std::make_shared<detail::ContentState>(
          registry, std::make_unique<DiskContentSource>(contentDir), nullptr, engine)) {
    state_->self = state_;
}

ContentLibrary::~ContentLibrary() = default;

const std::vector<std::string>& ContentLibrary::Errors() const {
    return state_->errors;
}

const std::vector<std::string>& ContentLibrary::Warnings() const {
    return state_->warnings;
}

std::size_t ContentLibrary::ReloadedFiles() const {
    return state_->reloadedFiles;
}

// Returns false on any fault, yet the sound files are loaded and their scenes registered by then.
bool ContentLibrary::LoadGame() {
    if (state_->engine == nullptr) {
        state_->Report({"content cannot be loaded without an engine"});
        return false;
    }
    Batch batch(*state_);
    std::vector<std::string> buildErrors;
    std::vector<std::string> names = ReadBuildList(state_->source, state_->registry, buildErrors);
    for (std::string& line : buildErrors) batch.AddError(kBuildList, std::move(line));
    // Requests just the scenes; templates and records come in because something uses them.
    for (const std::string& path : state_->source.List()) {
        if (KindOfPath(path) == Kind::Scene)
            batch.Request(path, Kind::Scene);
    }
    batch.Run();
    // Listed before Commit empties the staged set, and registered after it, when the entries a
    // scene is built from are in the library.
    const std::vector<std::string> scenes = batch.SoundPaths(Kind::Scene);
    batch.Commit();
    for (const std::string& path : scenes) state_->RegisterScene(path);
    // Takes the names as listed, including a scene whose file exists but proved faulty and so was
    // not registered by this load.
    state_->engine->SetBuildList(std::move(names));
    state_->Report(batch.Errors(), batch.Warnings());
    return state_->errors.empty();
}

// A path a caller asks for: inside the content folder, and an engine to create into.
bool detail::ContentState::CheckRequest(const std::string& path) {
    std::vector<std::string> faults;
    detail::ParseContext ctx(registry, nullptr, path, faults);
    // The engine is checked after the path passes, so the caller gets one cause at a time.
    if (detail::CheckContentPath(path, ctx) && engine == nullptr) {
        faults.push_back(path + ": no engine to load into");
    }
    // With no faults this still clears the errors and warnings of the previous call, which the
    // return value depends on.
    Report(std::move(faults));
    return errors.empty();
}

bool ContentLibrary::LoadScene(const std::string& name) {
    const std::string path = ScenePath(name);
    if (!state_->CheckRequest(path))
        return false;
    Batch batch(*state_);
    // For a scene already loaded the batch stages nothing and the registration is skipped. Changes
    // on disk are picked up by Reload, not by asking again.
    batch.Request(path, Kind::Scene);
    batch.Run();
    const bool sound = batch.StatusOf(path) == Status::Ok;
    batch.Commit();
    if (sound)
        state_->RegisterScene(path);
    state_->Report(batch.Errors(), batch.Warnings());
    return state_->errors.empty();
}

Prefab ContentLibrary::LoadPrefab(const std::string& path) {
    // Cleared here because the quick return below does not go through Report.
    state_->errors.clear();
    auto loaded = state_->files.find(path);
    if (loaded != state_->files.end() && loaded->second->kind == Kind::Prefab) {
        return Prefab(state_->TemplateSlotFor(path));
    }
    if (!state_->CheckRequest(path))
        return {};
    Batch batch(*state_);
    // A path already loaded as another kind also gets this far; Settle then finds the mismatch and
    // marks it Failed, and the caller receives an empty Prefab.
    batch.Request(path, Kind::Prefab);
    batch.Run();
    const bool sound = batch.StatusOf(path) == Status::Ok;
    batch.Commit();
    state_->Report(batch.Errors(), batch.Warnings());
    return sound ? Prefab(state_->TemplateSlotFor(path)) : Prefab();
}

std::shared_ptr<const detail::AssetSlot> ContentLibrary::LoadAssetSlot(const std::string& path,
                                                                       std::type_index type) {
    state_->errors.clear();
    if (state_->files.count(path) == 0) {
        if (!state_->CheckRequest(path))
            return nullptr;
        Batch batch(*state_);
        batch.Request(path, Kind::Asset);
        batch.Run();
        batch.Commit();
        state_->Report(batch.Errors(), batch.Warnings());
        if (!state_->errors.empty())
            return nullptr;
    }
    // The lookup can't miss: the file was either loaded before or committed just now without an
    // error.
    const FileEntry& entry = *state_->files.at(path);
    if (entry.kind != Kind::Asset) {
        state_->Report({path + ": is " + std::string(KindName(entry.kind)) + ", not a data asset"});
        return nullptr;
    }
    // The types must be identical; a record of a derived type is refused as well.
    if (entry.asset.type->type != type) {
        const detail::AssetType* wanted = state_->registry.FindAsset(type);
        state_->Report({path + ": holds a " + entry.asset.type->name + ", not a " +
                        (wanted ? wanted->name : detail::TypeName(type))});
        return nullptr;
    }
    return state_->AssetSlotFor(path);
}

// Checks each file of a known kind without a Commit, so it creates nothing, needs no engine and
// leaves loaded content as it was. Files already in the library count as sound and are not read
// again.
std::vector<std::string> ContentLibrary::Validate() {
    Batch batch(*state_);
    std::vector<std::string> buildErrors;
    ReadBuildList(state_->source, state_->registry, buildErrors);
    for (std::string& line : buildErrors) batch.AddError(kBuildList, std::move(line));
    for (const std::string& path : state_->source.List()) {
        if (auto kind = KindOfPath(path))
            batch.Request(path, *kind);
    }
    batch.Run();
    // Stored directly and not through Report, so the caller decides what to print.
    state_->errors = batch.Errors();
    state_->warnings = batch.Warnings();
    return state_->errors;
}

bool ContentLibrary::Reload() {
    state_->errors.clear();
    state_->warnings.clear();
    state_->reloadedFiles = 0;
    std::set<std::string> restage;
    for (const auto& [path, entry] : state_->files) {
        // A deleted file has no stamp, which differs from the stored one. It is staged again,
        // found missing and fails the reload.
        if (state_->source.Stamp(path) != entry->stamp)
            restage.insert(path);
    }
    if (restage.empty())
        return true;
    // Everything that uses a changed file is staged again against the new version.
    std::map<std::string, std::vector<std::string>> users;
    // Turns the stored uses around: for each file, the files that use it.
    for (const auto& [path, entry] : state_->files) {
        for (const Edge& edge : entry->edges) users[edge.target].push_back(path);
    }
    std::vector<std::string> work(restage.begin(), restage.end());
    while (!work.empty()) {
        const std::string path = work.back();
        work.pop_back();
        for (const std::string& user : users[path]) {
            // A file is followed up just the first time it is inserted, so cycles end. If a sound
            // changes, a prefab using it is added, then a scene using that prefab, which makes
            // three files to stage.
            if (restage.insert(user).second)
                work.push_back(user);
        }
    }
    std::vector<std::pair<std::string, Kind>> requests;
    for (const std::string& path : restage) requests.emplace_back(path, state_->files[path]->kind);
    Batch batch(*state_, restage);
    for (const auto& [path, kind] : requests) batch.Request(path, kind);
    batch.Run();
    // Run has created nothing so far, so returning here leaves the loaded templates, records and
    // scenes untouched.
    if (!batch.AllSound() || state_->engine == nullptr) {
        std::vector<std::string> errors = batch.Errors();
        if (state_->engine == nullptr)
            errors.push_back("content reload needs an engine");
        state_->Report(std::move(errors));
        Log::Error("Content reload kept the previous content");
        return false;
    }
    batch.Commit();
    // Counts the changed files together with the files that use them, not those loaded for the
    // first time by this reload.
    state_->reloadedFiles = requests.size();
    state_->warnings = batch.Warnings();
    for (const std::string& line : state_->warnings) Log::Warning(line);
    Log::Message("Content reloaded: " + std::to_string(requests.size()) + " files");
    return true;
}

}  // namespace platform
