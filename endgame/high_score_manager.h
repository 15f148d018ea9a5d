// A board that counts end-road segments: it stores a segment count as the best when the count
// reaches the last best, stands beside the segment of that number (or beside the finish line),
// and while following swaps two of its children. Creation step takes the static slot (newest
// wins), start step finds the finish line, Update swaps; nothing in the game drives the rest.
#pragma once

#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

class HighScoreManager : public platform::Component {
public:
    static constexpr float kBoardYaw = 45;
    // While following, this child of the board hides and the next one shows.
    static constexpr int kHiddenWhileFollowing = 2;
    static constexpr int kShownWhileFollowing = 3;

    platform::Prefab highScoreTemplate;
    platform::Ref<platform::GameObject> currentHighScoreTable;
    platform::Ref<platform::GameObject> endGameChecker;
    float highScoreSpawnOffsetX = 0;
    float highScoreSpawnOffsetY = 0;
    int currentScore = 0;
    int lastHighScore = 0;
    platform::Ref<platform::GameObject> followObject;
    bool isFollow = false;

    // The board of the current scene: the newest one created; null once it is gone.
    static HighScoreManager* Instance() { return SingletonSlot<HighScoreManager>::Get(); }

    HighScoreManager();
    HighScoreManager(const HighScoreManager& other);
    ~HighScoreManager() override;

    // Stores `value` as the best distance (the "highScore" preference).
    static void SetHighScore(int value);
    // One more segment; reaching the last best starts following and stores the count.
    void IncreaseScore();
    // The same test as IncreaseScore, without counting.
    void ControlScore();
    // Stops following and moves the board along z to `lastPos`, keeping its x and y.
    void HighScoreSetPos(const platform::Vec3& lastPos);
    // Beside the segment numbered lastHighScore, else beside the finish line.
    platform::Vec3 GetLastPos() const;
    void SpawnHighScoreTable();
    // Writes the last best on the board's first 3D label.
    void ChangeBoardText();
    // Has no effect; kept as the board's hook for authored events.
    void LeanHighScore();

    void Awake() override;
    void Start() override;
    void Update() override;
};
