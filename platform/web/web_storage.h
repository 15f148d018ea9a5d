// The data folder in the browser: /data is IndexedDB through Emscripten's file system. The
// page loads it before main runs (web_storage.js), so the preferences and the save file open
// as they were left. Each write the game completes ends in an fsync (the save file's atomic
// replace, every committed preference), and each fsync asks for the folder to be stored; the
// store starts once the current frame or event is over, when the write is whole (a preference
// commit deletes its journal after its last fsync). Internal to platform/web.
#pragma once

namespace platform {

inline constexpr const char* kWebDataFolder = "/data";

class WebStorage {
public:
    // Stores the folder now, not at the end of the frame: the page is being hidden or closed
    // and a timer may never run again. Call once the writes of the moment have completed.
    static void StoreNow();
};

}  // namespace platform
