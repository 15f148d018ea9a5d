// The game's creation and update order in one list. A component type that must run before
// (negative) or after (positive) the rest names its entry here with
// `static constexpr int kExecutionOrder = ExecutionOrder::kX;`; everything else runs at 0.
// The engine applies these orders to Awake/OnEnable of a new scene, Start, Update and LateUpdate.
#pragma once

namespace ExecutionOrder {

// The level flow hub exists before anything that subscribes to it or raises it.
inline constexpr int kGameFlowActions = -400;

// Reads the saved level counters first: the level manager chooses the level content from them.
inline constexpr int kSaveSystem = -300;
// Loads the game scene for the overall level number it reads from the save system on creation.
inline constexpr int kLevelLoader = -250;
// After the flow hub and before the level manager raises LevelCreated, so the level start is
// sent to analytics.
inline constexpr int kAnalyticsManager = -210;
// Chooses the level content and raises LevelCreated before the run manager reads that choice.
inline constexpr int kLevelManager = -200;
// After the level manager's LevelCreated, which would hide the start canvas at once; before the
// firework groups that join its list on creation.
inline constexpr int kLevelCanvasManager = -190;
// The upgrade model registers before the level content is created, so every track object of
// the content finds it when it wakes.
inline constexpr int kIncrementalManager = -150;
// Registers before the run manager creates the level content, so the content's pick-ups find it.
inline constexpr int kMoneyManager = -150;
// Loads the save file and creates the level content before any other component of the scene
// is created (the content's own components wake after it).
inline constexpr int kGameManager = -100;
// Samples the finger before the runner moves, so a drag steers in the frame it happens.
inline constexpr int kInputManager = -50;
// The façades that gameplay reaches through their own static slot register before any
// gameplay component can call them.
inline constexpr int kHapticManager = -40;
inline constexpr int kDamageNumberManager = -40;
// Fills the aircraft pool before the squad, hangars and flag rolls take from it in their starts.
inline constexpr int kPlanePool = -30;

}  // namespace ExecutionOrder
