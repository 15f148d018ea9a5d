// The checks of the game's level lists that no field rule can say: every level record in
// levels/ is listed once in the Game scene's LevelManager (allLevels or repeatLevels), each
// listed record's levelIndex has a template in GameManager `levels`, every template is some
// listed level's, no template is listed twice, and no piece stands behind the start.
// Run by `wingrun validate` and at game start; reads the files, creates nothing.
#pragma once

#include <string>
#include <vector>

namespace platform {
class ContentSource;
}

namespace wingrun {

// One line per fault, "file: /json/path: what is wrong"; empty when the lists are sound. Files
// that do not parse are left to the content loader's own faults.
std::vector<std::string> CheckLevelLists(const platform::ContentSource& source);

}  // namespace wingrun
