/*
 * Everything turns on selectedDidudNum, a zero-based index shared by the children of `sharks`, the
 * prices and the picture lists, while the saved unlock keys count from one. OnStart puts the
 * children in that order and restores the saved shark; the arrows go through Swap, which changes
 * the index before CheckForLock redraws the panel. The coin balance stays in the preferences and
 * is read afresh when it is shown or spent. A purchase runs from UnlockDidudClicked through a
 * dialog to UnlockDidud, and a video from AskForVideo through a callback to GiveReward.
 */
#include "game/menus/selection_scene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sfx.h"
#include "game/gameplay/level_manager_script.h"
#include "game/menus/coin_text.h"
#include "game/state/constansts.h"
#include "game/state/didud_prices.h"
#include "game/state/saved_progress.h"
#include "game/state/scene_flow.h"

namespace didud {

namespace {

// The place in this list is the shark's index: "Tiger" is 4, so its price is prices[4] and its
// unlock key is DidudUnlockedKey(5). The strings are looked up as child names of `sharks`, so a
// changed spelling here must be changed in the scene too.
constexpr std::array<const char*, 7> kSharkNames = {"White", "Bronze",     "Blue",   "Leaopard",
                                                    "Tiger", "HammerHead", "Unicorn"};

// In the local space of the sharks' parent: the stand, where the sharks before the shown
// one wait, and where the shown one goes when the player steps back.
constexpr glm::vec3 kDisplayPosition{-509.277f, -426.4237f, 114.3431f};
constexpr glm::vec3 kPassedPosition{-471.0f, -426.0f, 114.0f};
// Along x the stand at -509.277 lies between the passed place at -471 and this one at -546.4, so a
// shark leaves to one side on Next and to the other on Previous.
constexpr glm::vec3 kBackPosition{-546.4f, -426.0f, 114.0f};

// A reference that no longer leads to an object is skipped silently, so callers need no check of
// their own.
void SetActive(const Weak<Object>& ref, bool active) {
  if (Object* object = ref.Get()) object->SetActive(active);
}

// The entry for a shark in one of the scene's picture lists, or null past its end.
const PictureRef* PictureFor(const std::vector<PictureRef>& pictures, int index) {
  // On null the callers leave the picture that is already showing.
  return index >= 0 && index < static_cast<int>(pictures.size()) ? &pictures[index] : nullptr;
}

// Index 0 reads key 1. A key that was never written gives the fallback, and a value other than
// zero counts as owned.
bool Owns(const PrefsStore& prefs, int index) {
  return prefs.GetInt(saved::DidudUnlockedKey(index + 1), saved::kDidudUnlockedFallback) != 0;
}

}  // namespace

void SelectionScene::Describe(TypeBuilder<SelectionScene>& type) {
  type.Field("sharks", &SelectionScene::sharks)
      .Field("nextButton", &SelectionScene::nextButton)
      .Field("prevButton", &SelectionScene::prevButton)
      .Field("playButton", &SelectionScene::playButton)
      .Field("didudLockedUI", &SelectionScene::didudLockedUI)
      .Field("didudUnlocked", &SelectionScene::didudUnlocked)
      .Field("coins", &SelectionScene::coins)
      .Field("name", &SelectionScene::name)
      .Field("nameSprites", &SelectionScene::nameSprites)
      .Field("price", &SelectionScene::price)
      .Field("pricesSprites", &SelectionScene::pricesSprites)
      .Field("stats", &SelectionScene::stats)
      .Field("statsSprites", &SelectionScene::statsSprites)
      .Field("watchVideoDialog", &SelectionScene::watchVideoDialog)
      .Field("getFreeCoinsDialog", &SelectionScene::getFreeCoinsDialog)
      .Field("unlockDialog", &SelectionScene::unlockDialog)
      .Field("oceanAmbientSound", &SelectionScene::oceanAmbientSound)
      .Field("blocker", &SelectionScene::blocker)
      .Field("navBtnSound", &SelectionScene::navBtnSound)
      .Field("unlockSound", &SelectionScene::unlockSound)
      .Field("sfx", &SelectionScene::sfx)
      .Field("chimeSound", &SelectionScene::chimeSound)
      .State("initialPos", &SelectionScene::initialPos)
      .State("selectedDidudNum", &SelectionScene::selectedDidudNum)
      .State("prices", &SelectionScene::prices)
      .Method("NextButtonClicked", &SelectionScene::NextButtonClicked)
      .Method("PreviousButtonClicked", &SelectionScene::PreviousButtonClicked)
      .Method("PlayClicked", &SelectionScene::PlayClicked)
      .Method("UnlockDidudClicked", &SelectionScene::UnlockDidudClicked)
      .Method("UnlockDidud", &SelectionScene::UnlockDidud)
      .Method("FreeCoinsClicked", &SelectionScene::FreeCoinsClicked)
      .Method("GetFreeCoinsBtnClicked", &SelectionScene::GetFreeCoinsBtnClicked)
      .Method("WatchVideoClicked", &SelectionScene::WatchVideoClicked)
      .Method("GetFreeCoinsClicked", &SelectionScene::GetFreeCoinsClicked)
      .Method("GiveReward", &SelectionScene::GiveReward)
      .Method("BackClicked", &SelectionScene::BackClicked);
}

// The prices are in place before OnStart, which uses their number to check the saved shark.
SelectionScene::SelectionScene() : prices(kDidudPrices.begin(), kDidudPrices.end()) {}

Object* SelectionScene::SharkAt(int index) const {
  Object* parent = sharks.Get();
  // A negative index has to be stopped before the cast, which would turn -1 into a huge number.
  // The upper end is left to Child.
  return parent && index >= 0 ? parent->Child(static_cast<size_t>(index)) : nullptr;
}

int SelectionScene::SharkCount() const {
  Object* parent = sharks.Get();
  return parent ? static_cast<int>(parent->ChildCount()) : 0;
}

void SelectionScene::OnStart() {
  Runtime& rt = GetRuntime();
  PrefsStore& prefs = rt.Prefs();
  // The first shark is marked as owned at every start, so a player who has bought nothing still
  // has one to play with.
  prefs.SetInt(saved::DidudUnlockedKey(1), 1);

  if (Object* parent = sharks.Get()) {
    // Working upwards keeps the earlier placements: at step i the children before i are settled,
    // and the one being moved comes from i or further back.
    for (size_t i = 0; i < kSharkNames.size(); ++i) {
      if (Object* shark = parent->FindChild(kSharkNames[i]))
        shark->SetSiblingIndex(i);
      else
        rt.Log().Error("{}: SelectionScene: 'sharks' has no child \"{}\"", Owner().Path(),
                       kSharkNames[i]);
    }
  } else {
    rt.Log().Error("{}: SelectionScene: field 'sharks' names no object", Owner().Path());
  }
  // A saved shark that no list holds (a damaged save) shows the first instead.
  const int count = std::min(SharkCount(), static_cast<int>(prices.size()));
  selectedDidudNum = saved::Read(prefs, saved::kDidud);
  // With seven sharks 0 to 6 pass and 7 falls back to 0. With no sharks count is 0, so the index
  // ends at 0 as well.
  if (selectedDidudNum < 0 || selectedDidudNum >= count) selectedDidudNum = 0;

  // For a saved 3, sharks 0 to 3 all go to the passed place and shark 3 is then put on the stand
  // below. Later sharks stay where the scene placed them.
  for (int i = selectedDidudNum; i >= 0; --i)
    if (Object* shark = SharkAt(i)) shark->SetLocalPosition(kPassedPosition);
  // Each button is touched only when its condition holds and otherwise keeps the state the scene
  // gave it. With seven sharks, index 6 hides Next.
  if (SharkCount() == selectedDidudNum + 1) SetActive(nextButton, false);
  if (selectedDidudNum > 0) SetActive(prevButton, true);
  // Swap also uses this as the target for the incoming shark.
  initialPos = kDisplayPosition;
  if (Object* shown = SharkAt(selectedDidudNum)) shown->SetLocalPosition(initialPos);
  // The scene's own display may not be the saved shark's: refresh it now.
  CheckForLock();
  ShowCoins();
  if (saved::MusicOff(prefs))
    if (AudioSource* ocean = oceanAmbientSound.Get()) ocean->Stop();
}

void SelectionScene::OnUpdate() {
  if (GetRuntime().Input().GetKeyDown("Escape")) BackClicked();
}

void SelectionScene::BackClicked() {
  LoadThroughLoadingScreen(GetRuntime(), scene::kMainMenu);
}

void SelectionScene::ShowCoins() {
  if (Text* label = coins.Get())
    label->text = CoinText(saved::Read(GetRuntime().Prefs(), saved::kCoins));
}

// It works from selectedDidudNum, so it must run after the index has changed. The price picture is
// set only for a locked shark, since the overlay is hidden for an owned one.
void SelectionScene::CheckForLock() {
  const int i = selectedDidudNum;
  if (Owns(GetRuntime().Prefs(), i)) {
    SetActive(didudLockedUI, false);
    SetActive(playButton, true);
  } else {
    SetActive(didudLockedUI, true);
    if (const PictureRef* picture = PictureFor(pricesSprites, i); picture && price)
      price->SetPicture(*picture);
    SetActive(playButton, false);
  }
  if (const PictureRef* picture = PictureFor(nameSprites, i); picture && name) {
    name->SetPicture(*picture);
    // The size is taken from the current picture, so this must follow SetPicture; otherwise the
    // new name would be stretched to the old one's size.
    name->SetNativeSize();
  }
  if (const PictureRef* picture = PictureFor(statsSprites, i); picture && stats)
    stats->SetPicture(*picture);
}

// Callers must have checked that `next` exists and have switched the blocker on, because only the
// incoming shark's completed move switches it off. That move waits 0.5 seconds and lasts 1, so
// taps return after 1.5 seconds, while the panel changes at once.
void SelectionScene::Swap(int next, glm::vec3 leaveTo) {
  TweenManager& tweens = GetRuntime().Tweens();
  if (Object* shown = SharkAt(selectedDidudNum))
    tweens.MoveLocal(*shown, leaveTo, 1.0f).Ease(Ease::InSine);
  // The leaving shark has been looked up by now; changing the index any earlier would send the
  // wrong one away.
  selectedDidudNum = next;
  if (Object* incoming = SharkAt(next)) {
    // The callback keeps a copy of the weak reference instead of `this`, so it does nothing if the
    // blocker is gone when the move ends.
    Weak<Object> cover = blocker;
    tweens.MoveLocal(*incoming, initialPos, 1.0f)
        .Delay(0.5)
        .Ease(Ease::OutSine)
        .OnComplete([cover] { SetActive(cover, false); });
  }
  CheckForLock();
}

void SelectionScene::NextButtonClicked() {
  // The button is not offered on the last shark; a press that still arrives goes nowhere.
  if (selectedDidudNum + 1 >= std::min(SharkCount(), static_cast<int>(prices.size()))) return;
  if (Sfx* service = sfx.Get()) service->PlaySoundEffect(navBtnSound);
  // The index is still the old one here, hence the 2: with seven sharks, a press on index 5 leads
  // to 6, the last, and hides Next.
  SetActive(nextButton, SharkCount() != selectedDidudNum + 2);
  SetActive(prevButton, true);
  SetActive(blocker, true);
  Swap(selectedDidudNum + 1, kPassedPosition);
}

void SelectionScene::PreviousButtonClicked() {
  if (selectedDidudNum <= 0) return;
  if (Sfx* service = sfx.Get()) service->PlaySoundEffect(navBtnSound);
  // This too tests the old index: from 1 the player arrives at 0, where nothing comes before.
  SetActive(prevButton, selectedDidudNum != 1);
  SetActive(nextButton, true);
  SetActive(blocker, true);
  Swap(selectedDidudNum - 1, kBackPosition);
}

void SelectionScene::PlayClicked() {
  if (Sfx* service = sfx.Get()) service->PlayButtonSound();
  // The preferences keep the choice for OnStart to restore on a later visit, and the static
  // carries it across the scene change.
  saved::Write(GetRuntime().Prefs(), saved::kDidud, selectedDidudNum);
  Constansts::selectedDidud = selectedDidudNum;
  LoadThroughLoadingScreen(GetRuntime(), Constansts::levelNum == kFreeModeLevel
                                             ? scene::kLevel
                                             : scene::kLevelSelection);
}

void SelectionScene::UnlockDidudClicked() {
  if (Sfx* service = sfx.Get()) service->PlayButtonSound();
  // Nothing is spent here. For a price of 300, a balance of 299 opens the video offer and exactly
  // 300 opens the confirmation.
  const int balance = saved::Read(GetRuntime().Prefs(), saved::kCoins);
  SetActive(
      balance < prices[static_cast<size_t>(selectedDidudNum)] ? watchVideoDialog : unlockDialog,
      true);
}

void SelectionScene::UnlockDidud() {
  PrefsStore& prefs = GetRuntime().Prefs();
  const int cost = prices[static_cast<size_t>(selectedDidudNum)];
  const int balance = saved::Read(prefs, saved::kCoins);
  // The confirmation may outlive the balance it was opened for (a second press, another
  // screen's write): a purchase the coins do not cover, or of a shark already owned, does
  // nothing at all.
  if (balance < cost || Owns(prefs, selectedDidudNum)) return;
  // The coins and the shark in one write: a purchase is never half made.
  const bool bought = prefs.Batch([&](PrefsBatch& batch) {
    // This form of AddCoins is given the balance and returns the new one for the batch to store;
    // GiveReward uses the form that takes the preferences.
    batch.SetInt(saved::kCoins.name, saved::AddCoins(balance, -cost));
    batch.SetInt(saved::DidudUnlockedKey(selectedDidudNum + 1), 1);
  });
  // After a failed write the screen stays as it was with the dialog open, so the player can
  // confirm again.
  if (!bought) return;

  if (Sfx* service = sfx.Get()) service->PlaySoundEffect(unlockSound);
  if (Object* badge = didudUnlocked.Get()) {
    badge->SetActive(true);
    // An earlier purchase left the badge at zero scale, so the starting size is set each time.
    badge->SetLocalScale({0.6f, 0.6f, 0.0f});
    TweenManager& tweens = GetRuntime().Tweens();
    // Both tweens are started together and kept apart by the delay: the badge is full size at 0.35
    // seconds, begins to shrink at 0.75 and is gone at 1.25.
    tweens.Scale(*badge, {1.0f, 1.0f, 1.0f}, 0.35f).Ease(Ease::OutBack);
    // The badge stays switched on, at nothing.
    tweens.Scale(*badge, {0.0f, 0.0f, 0.0f}, 0.5f).Delay(0.75).Ease(Ease::InBack);
  }
  SetActive(unlockDialog, false);
  ShowCoins();
  // These two lines give the state CheckForLock would set for an owned shark; the name and
  // abilities have not changed.
  SetActive(didudLockedUI, false);
  SetActive(playButton, true);
}

void SelectionScene::FreeCoinsClicked() {
  SetActive(watchVideoDialog, true);
}

void SelectionScene::GetFreeCoinsBtnClicked() {
  SetActive(getFreeCoinsDialog, true);
}

void SelectionScene::WatchVideoClicked() {
  if (Sfx* service = sfx.Get()) service->PlayButtonSound();
  SetActive(watchVideoDialog, false);
  AskForVideo();
}

void SelectionScene::GetFreeCoinsClicked() {
  if (Sfx* service = sfx.Get()) service->PlayButtonSound();
  SetActive(getFreeCoinsDialog, false);
  AskForVideo();
}

// The callers have closed their dialog already, so without an ads facade the press simply ends
// there, with no video and no coins.
void SelectionScene::AskForVideo() {
  AdsManager* ads = FindAdsManager(GetRuntime());
  if (!ads) return;
  // The reward may come after this screen has gone.
  ads->ShowRewardedVideoAd([self = Weak<SelectionScene>(this)] {
    if (SelectionScene* screen = self.Get()) screen->GiveReward();
  });
}

void SelectionScene::GiveReward() {
  if (Sfx* service = sfx.Get()) service->PlaySoundEffect(chimeSound);
  PrefsStore& prefs = GetRuntime().Prefs();
  // The coins are stored first because ShowCoins reads the balance back from the preferences.
  saved::AddCoins(prefs, kRewardCoins);
  ShowCoins();
}

}  // namespace didud
