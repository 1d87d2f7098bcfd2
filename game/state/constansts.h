#pragma once
// The game state every scene reads and writes directly: which level and shark were
// chosen, how the running level ended, where the loading screen goes next. One record
// for the whole process, never saved; progress that outlives the process is in the
// PrefsStore (saved_progress.h).

#include <string>

namespace didud {

/// The `levelNum` of the free mode; 1..10 are the challenge levels.
inline constexpr int kFreeModeLevel = 11;

struct Constansts {
  /// 1..10 the challenge levels, kFreeModeLevel the free mode.
  static inline int levelNum = 1;
  /// Index of the chosen shark, 0..6 in the selection order.
  static inline int selectedDidud = 0;
  /// Objective text of the current challenge level; empty until a level sets it.
  static inline std::string levelObj;
  static inline bool isLevelComplete = false;
  /// Set only when the countdown runs out.
  static inline bool isLevelFail = false;
  static inline bool isGameOver = false;
  /// The scene the loading screen opens next; empty until a screen first sets it.
  static inline std::string SceneToLoad;
  static inline bool isFromGamePlay = false;
  static inline bool shownOnStart = false;
  static inline int adCount = 0;
  static inline int gamePlayAdCount = 1;
  static inline bool isNeutral = false;

  /// Back to the values of a fresh process (test fixtures, a new scenario run).
  static void Reset();
};

}  // namespace didud
