// The committed level scene, played headless with the real assets: how each kind of level
// starts, that every shark can be chosen, and that each content group holds what its
// objective asks for, with a tracker set up to count it.

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/anim/animator.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/control/cam_smooth_follow_script.h"
#include "game/control/camera_manager.h"
#include "game/control/didud_input_controller.h"
#include "game/gameplay/level_script.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/state/constansts.h"
#include "game/state/levels_data.h"
#include "tests/game/level/level_fixture.h"

namespace didud {
namespace {

// Each test builds a fresh runtime through Play, steps it by frames or seconds, then reads objects
// by scene path or name and compares their state. Levels 1 to 10 sit at children 0 to 9 of
// /LevelManager, while free mode takes the number after them and keeps its content under
// /FreeMode. The chosen level and shark travel through the static Constansts, so they must be set
// before the scene loads. For the props, Drawn and Collided both return a Box in one root's frame,
// which lets drawn parts and colliders be compared directly. A second Play replaces the runtime,
// so object references from before it must not be used again.
constexpr int kFreeMode = 11;

class LevelSceneTest : public test::LevelFixture {
 protected:
  // The scene as the loading screen hands it over, one frame in: start hooks have run.
  HeadlessRuntime& Play(int level, int shark = 0) {
    // This has to come before LoadLevel: it creates the runtime that LoadLevel dereferences, and
    // it stores the level and shark before the frame in which the start hooks run.
    NewRuntime(level, shark);
    return LoadLevel();
  }
  // An object counts as active only if its parents are too, so this differs from the ActiveSelf
  // checks below, which read the object's own switch. A mistyped path fails the test through At
  // and so cannot pass as merely hidden.
  bool Active(std::string_view path) { return At(path).ActiveInHierarchy(); }
  // Below `root`, inactive objects too; fails the test when nothing is there.
  Object& Below(Object& root, std::string_view path) {
    // ADD_FAILURE records the miss without stopping the test. Since the caller needs a reference,
    // a placeholder object is returned, and a later Drawn or Collided on it reports another
    // failure instead of dereferencing null.
    Object* found = root.FindPath(path);
    if (!found) ADD_FAILURE() << root.Path() << " has no " << path;
    return found ? *found : rt->CreateObject("missing");
  }
};

// One row per kind of start. A null time belongs only with kFreeMode, because the challenge branch
// compares the label's text with it, and a string must not be compared with a null pointer.
struct StartCase {
  int level;
  const char* title;
  const char* time;  // null: the countdown is hidden
  // What shows once the controls are up: HUD objects and whether each is visible.
  std::vector<std::pair<const char*, bool>> controls;
};

TEST_F(LevelSceneTest, LevelStartsWithItsCardThenHandsOver) {
  const StartCase cases[] = {
      {1,
       "Title_Level1",
       "02:00",
       {{"/Canvas/GameUI/CageBar", true},
        {"/Canvas/GameUI/SwitchCameraButton", false},
        {"/Canvas/GameUI/Joystick", false},
        {"/Canvas/GameUI/FishBar", false},
        {"/Canvas/GameUI/MiniMap", true},
        {"/EnvFish", true}}},
      {3,
       "Title_Level3",
       "03:00",
       {{"/Canvas/GameUI/CageBar", false},
        {"/Canvas/GameUI/SwitchCameraButton", true},
        {"/Canvas/GameUI/Joystick", true},
        {"/Canvas/GameUI/FishBar", true},
        {"/Canvas/GameUI/CoinsBar", false},
        // A pure fish level: no map, no ambient fish, no whale clearing schools away.
        {"/Canvas/GameUI/MiniMap", false},
        {"/EnvFish", false},
        {"/Environment/Whale/FishDetector", false}}},
      {kFreeMode,
       "Title_FreeMode",
       nullptr,
       {{"/Canvas/GameUI/CageBar", false},
        {"/Canvas/GameUI/Joystick", true},
        {"/Canvas/GameUI/CoinsBar", true},
        {"/Canvas/GameUI/MiniMap", true}}},
  };
  // Play runs again for each row, so every case starts from a newly loaded scene with reset
  // statics, and nothing switched on by one level is seen by the next.
  for (const StartCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Play(c.level);
    const bool challenge = c.level != kFreeMode;
    EXPECT_TRUE(Active("/Canvas/Sheet"));
    EXPECT_FALSE(Active("/Canvas/GameUI"));
    EXPECT_EQ(At("/Canvas/Sheet/LevelTitle").GetComponent<Image>()->picture.name, c.title);
    // Level 3 expects only group 2 to be on. Free mode gives 11 - 1 = 10, which no group index
    // reaches, so all ten must be off.
    for (int group = 0; group < 10; ++group)
      EXPECT_EQ(At("/LevelManager").Child(group)->ActiveSelf(), group == c.level - 1) << group;
    EXPECT_EQ(Active("/FreeMode"), !challenge);
    if (challenge) {
      const std::string objective = LevelsData().GetLevelObjective(c.level);
      EXPECT_EQ(At("/Canvas/Sheet/Objective/ObjectiveLabel").GetComponent<Text>()->text, objective);
      EXPECT_EQ(Constansts::levelObj, objective);
      // Read one frame after loading, while the card still covers play, so the label must still
      // show the full time.
      EXPECT_EQ(At("/Canvas/Time/TimeText").GetComponent<Text>()->text, c.time);
    } else {
      EXPECT_FALSE(Active("/Canvas/Sheet/Objective"));
      EXPECT_EQ(Constansts::levelObj, "");
      EXPECT_FALSE(Active("/Canvas/Time"));
      EXPECT_EQ(At("/Canvas/Sheet/LevelTitle").GetComponent<RectTransform>()->sizeDelta,
                glm::vec2(560, 120));
    }

    // The two waits bracket the card's end: at about 1.95 s it must still be up, and at about 2.05
    // s it must be gone. Changing the card's duration means changing both.
    rt->Seconds(1.95);
    EXPECT_TRUE(Active("/Canvas/Sheet")) << "the card stays 2 s";
    rt->Seconds(0.1);
    EXPECT_FALSE(Active("/Canvas/Sheet"));
    EXPECT_EQ(Active("/Canvas/ObjectiveDialog"), challenge);
    EXPECT_EQ(Active("/Canvas/GameUI"), !challenge);
    if (challenge) {
      // The three parts add up to 1.25 s, counted from the card closing at 2 s, so the slide ends
      // near 3.25 s. The test is then at about 3.35 s, which leaves roughly 0.1 s to spare.
      rt->Seconds(1.3);  // 0.5 s, then the slide's 0.2 s delay and 0.55 s
      // The comparison is exact, so the slide has to finish on its target and not just close to
      // it.
      EXPECT_EQ(At("/Canvas/ObjectiveDialog/Dialog").LocalPosition(), glm::vec3(0.0f));
      // The handler is called directly and its effects are checked with no frame in between, so
      // closing the dialog and showing the controls must happen within the call.
      At("/Canvas/ObjectiveDialog").GetComponent<ObjectiveDialogScript>()->OkClicked();
      EXPECT_FALSE(Active("/Canvas/ObjectiveDialog"));
      EXPECT_TRUE(Active("/Canvas/GameUI"));
    }
    // The controls have only just been shown; one frame passes before their parts are read, so
    // that anything hidden during that frame is already hidden.
    rt->Frames(1);
    for (const auto& [path, shown] : c.controls) EXPECT_EQ(Active(path), shown) << path;
  }
}

TEST_F(LevelSceneTest, FreeModeMovesItsCountersUp) {
  Play(kFreeMode);
  // Just past the 2 s card, when free mode shows its controls without an objective dialog.
  rt->Seconds(2.1);
  EXPECT_FLOAT_EQ(At("/Canvas/GameUI/CoinsBar").GetComponent<RectTransform>()->AnchoredPosition().y,
                  -66.5f);
  EXPECT_FLOAT_EQ(
      At("/Canvas/GameUI/SwitchCameraButton").GetComponent<RectTransform>()->AnchoredPosition().y,
      -46.0f);
}

TEST_F(LevelSceneTest, EachSharkCanBeChosenAndIsTheOnlyDidud) {
  // In the order of the children of /Sharks, which is also the order of the selection number. Each
  // entry completes a mesh name, such as "Shark_White", so the spelling must match the asset
  // exactly.
  const char* colours[] = {"White", "Bronze", "Blue", "Leaopard", "Tiger", "HammerHead", "Unicorn"};
  std::vector<glm::vec3> stats;  // turn rate, speed, strength
  for (int shark = 0; shark < 7; ++shark) {
    SCOPED_TRACE(colours[shark]);
    Play(1, shark);
    // Subtree also visits inactive objects, so the sharks not chosen are met here and dropped by
    // the activity check. Two active ones, or none, fail the size assertion before swimming[0] is
    // used.
    std::vector<Object*> swimming;
    for (Object* o : Subtree(At("/Sharks")))
      if (o->Name() == "Didud" && o->ActiveInHierarchy()) swimming.push_back(o);
    ASSERT_EQ(swimming.size(), 1u);
    EXPECT_EQ(swimming[0], At("/Sharks").Child(shark));
    // Lookup by name must reach the same object, since the other tests find the shark this way.
    EXPECT_EQ(rt->Find("Didud"), swimming[0]);
    Object& didud = *swimming[0];
    EXPECT_EQ(didud.FindPath("Model/joint1")->GetComponent<MeshRenderer>()->mesh.name,
              std::string("Shark_") + colours[shark]);
    auto* controller = didud.GetComponent<DidudInputController>();
    // rotationSpeed is in degrees per second: the check on the White below, 360 / rate within 0.25
    // of 4, admits about 84.7 to 96.
    stats.push_back({controller->rotationSpeed, controller->moveSpeed, controller->strength});
    auto* body = didud.GetComponent<Rigidbody>();
    // The body is moved by physics but neither sinks nor tumbles: gravity is off, it is not
    // kinematic, and all three rotation axes are frozen.
    EXPECT_FALSE(body->useGravity);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->freezeRotationX && body->freezeRotationY && body->freezeRotationZ);
    EXPECT_EQ(rt->FindWithTag("Car"), &didud) << "what the map and victory cameras look for";
  }
  // The White turns full circle in about 4 s at full stick, and keeps the controller's
  // strength, which the 101 cage hits and 51 bites rely on.
  EXPECT_NEAR(360 / stats[0].x, 4, 0.25);
  EXPECT_EQ(stats[0].z, 0.1f);
  // Starts at 1 because each shark is compared with the one before it. The order is strict in all
  // three values, so a shark that merely equals its predecessor in one of them fails.
  for (size_t i = 1; i < stats.size(); ++i) {
    EXPECT_GT(stats[i].x, stats[i - 1].x) << colours[i];
    EXPECT_GT(stats[i].y, stats[i - 1].y) << colours[i];
    EXPECT_GT(stats[i].z, stats[i - 1].z) << colours[i];
  }
}

TEST_F(LevelSceneTest, CamerasFollowFromBehindAndAboveAndTheButtonSwitchesThem) {
  Play(3);
  // Gives the following camera time to take its place before its position is judged.
  rt->Seconds(0.5);
  Object& didud = *rt->Find("Didud");
  Object& follow = At("/MainCamera");
  const glm::vec3 toShark = glm::normalize(didud.Position() - follow.Position());
  // A dot product of unit vectors is the cosine of the angle between them, so above 0.8 means the
  // shark is within about 37 degrees of the view's centre.
  EXPECT_GT(glm::dot(follow.Forward(), toShark), 0.8f) << "it looks toward the shark";
  EXPECT_LT(glm::dot(follow.Up(), toShark), 0.0f) << "and over it: the shark sits low";
  EXPECT_GT(follow.Position().y, didud.Position().y);
  // The vector from shark to camera points against the shark's forward direction, which puts the
  // camera behind it.
  EXPECT_LT(glm::dot(follow.Position() - didud.Position(), didud.Forward()), 0.0f);
  Object& map = At("/MapCamera");
  // The same cosine measure, much tighter: 0.999 allows a tilt of about 2.6 degrees.
  EXPECT_GT(glm::dot(map.Forward(), glm::vec3(0, -1, 0)), 0.999f) << "the map looks straight down";
  EXPECT_NEAR(map.Position().x, didud.Position().x, 1e-3f);
  EXPECT_EQ(map.GetComponent<Camera>()->targetImage.Get(),
            At("/Canvas/GameUI/MiniMap").GetComponent<RawImage>());

  auto* manager = follow.GetComponent<CameraManager>();
  // Stops the test here if the list has another size, since the entries are indexed below.
  ASSERT_EQ(manager->cams.size(), 3u);
  // Clicking through the button tests the scene's wiring to the CameraManager as well as the
  // switch itself.
  At("/Canvas/GameUI/SwitchCameraButton").GetComponent<Button>()->RunClick();
  EXPECT_EQ(manager->camNum, 1);
  EXPECT_FALSE(manager->cams[0]->IsEnabled());
  EXPECT_TRUE(manager->cams[1]->IsEnabled());
}

TEST_F(LevelSceneTest, SharkAnimatorSwimsAndBites) {
  Play(3);
  Object& didud = *rt->Find("Didud");
  auto* animator = didud.GetComponent<Animator>();
  auto* controller = didud.GetComponent<DidudInputController>();
  rt->Frames(1);
  EXPECT_EQ(animator->CurrentStateName(0), "Idle");
  controller->SwimPressed();
  rt->Frames(2);
  EXPECT_EQ(animator->CurrentStateName(0), "Swim");
  Object* tail = didud.FindPath("Model/joint1/joint2");
  // A copy of the rotation, not a reference, so the later comparison is against the pose of this
  // moment.
  const glm::quat before = tail->LocalRotation();
  rt->Seconds(0.2);
  EXPECT_NE(tail->LocalRotation(), before) << "the tail beats";
  controller->AttackPressed();
  rt->Frames(1);
  EXPECT_EQ(animator->CurrentStateName(0), "Attack");
  // Swim was pressed and is not released in this test, so the state to return to after the bite is
  // Swim and not Idle.
  rt->Seconds(0.6);
  EXPECT_EQ(animator->CurrentStateName(0), "Swim") << "a bite ends back in the swim";
  // State names can be right while the log complains, so recent lines are searched as well, and
  // one containing "no part" fails the test.
  for (const LogLine& line : rt->Log().Recent())
    EXPECT_EQ(line.text.find("no part"), std::string::npos) << line.text;
}

// A box in the space of a prop's root object, for comparing its parts and colliders.
struct Box {
  // The box starts inside out so that the first Grow sets both corners to that point. lowest() is
  // needed for max because numeric_limits<float>::min() is the smallest positive value and would
  // lose points with negative coordinates. A box that was never grown has no meaningful size or
  // centre.
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
  void Grow(glm::vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Centre() const { return 0.5f * (min + max); }
};

// The product applies right to left: the object's local point goes to world space, then into the
// frame's space. An object whose origin lies 3 units along x from an unrotated, unscaled frame
// maps that origin to (3, 0, 0). The frame's matrix must be invertible, so none of its scales may
// be zero.
glm::mat4 InFrameOf(const Object& frame, const Object& object) {
  return glm::inverse(frame.LocalToWorld()) * object.LocalToWorld();
}

// What `object`'s MeshRenderer draws, read from the generated mesh file.
Box Drawn(HeadlessRuntime& rt, const Object& frame, const Object& object) {
  // Each failure below returns this box still empty, after recording why, so the caller's later
  // comparisons may fail as well; the first message is the one to read.
  Box box;
  const auto* renderer = object.GetComponent<MeshRenderer>();
  if (!renderer) {
    ADD_FAILURE() << object.Path() << " draws nothing";
    return box;
  }
  MeshData mesh;
  std::string error;
  const std::string file = rt.Assets().FilePath(AssetKind::Mesh, renderer->mesh.name);
  if (!ReadMeshFile(file, mesh, error)) {
    ADD_FAILURE() << error;
    return box;
  }
  const MeshPart* part = mesh.FindPart(renderer->part);
  if (!part) {
    ADD_FAILURE() << renderer->mesh.name << " has no part " << renderer->part;
    return box;
  }
  const glm::mat4 toFrame = InFrameOf(frame, object);
  // Walks only this part's slice of the index list: firstIndex 100 with indexCount 6 covers 100 to
  // 105. Vertices shared by triangles are visited more than once, which does not alter a minimum
  // or maximum. The fourth component is 1 so that translation applies.
  for (uint32_t i = part->firstIndex; i < part->firstIndex + part->indexCount; ++i)
    box.Grow(glm::vec3(toFrame * glm::vec4(mesh.vertices[mesh.indices[i]].position, 1.0f)));
  return box;
}

// Gives the collider's extent in the same frame Drawn uses. If the object is turned relative to
// the frame, the result is the upright box around the turned one, so it can be larger than the
// collider.
Box Collided(const Object& frame, const Object& object) {
  Box box;
  const auto* collider = object.GetComponent<BoxCollider>();
  if (!collider) {
    ADD_FAILURE() << object.Path() << " has no box collider";
    return box;
  }
  const glm::mat4 toFrame = InFrameOf(frame, object);
  // The three bits of the counter choose a side on x, y and z. Corner 5 is binary 101, giving
  // signs (1, -1, 1); with centre zero and size (2, 4, 6) that is the point (1, -2, 3).
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    box.Grow(glm::vec3(toFrame * glm::vec4(collider->center + 0.5f * sign * collider->size, 1)));
  }
  return box;
}

// The limit is on the straight-line distance, not on each axis separately. Callers leave an axis
// out by setting it to 0 on both sides.
void ExpectNear(glm::vec3 seen, glm::vec3 wanted, float within, const std::string& what) {
  EXPECT_LE(glm::length(glm::abs(seen - wanted)), within)
      << what << ": (" << seen.x << ", " << seen.y << ", " << seen.z << ") not near (" << wanted.x
      << ", " << wanted.y << ", " << wanted.z << ")";
}

// The props are drawn in parts, each hung from its own object at the pivot the mesh
// generator gave it, and their colliders are sized by hand: these must agree with what
// is drawn, or the shark bites the water beside a door.
TEST_F(LevelSceneTest, PropsPartsFitTogetherAndTheirCollidersCoverThem) {
  // One load is enough for props of levels 1, 2 and 6: the groups of levels not chosen are
  // switched off but still present, and paths, transforms and components can be read from them.
  Play(1);
  Object& manager = At("/LevelManager");
  constexpr float kSeabed = -70;
  {
    SCOPED_TRACE("cage");
    Object& cage = Below(*manager.Child(0), "Cage");
    Object& panel = Below(cage, "CageDoor/cageescape");
    const Box bars = Drawn(*rt, cage, Below(cage, "Bars"));
    const Box door = Drawn(*rt, cage, Below(panel, "Panel"));
    // Two colliders are compared with the door: the panel's own box, which should match its size,
    // and the larger one on the parent CageDoor, which should enclose it.
    const Box solid = Collided(cage, panel);
    const Box trigger = Collided(cage, Below(cage, "CageDoor"));
    // The door fills the opening in the bars on the side that faces the shark's start.
    const glm::vec3 start = glm::vec3(glm::inverse(cage.LocalToWorld()) *
                                      glm::vec4(rt->Find("Didud")->Position(), 1.0f));
    // Picks the cage side nearest the shark along the cage's own z. With bars from -4 to 4 and a
    // start at z = -30, the start is below the centre 0, so the face is -4.
    const float face = start.z < bars.Centre().z ? bars.min.z : bars.max.z;
    // In line with the front's bars, whose thickness the face takes in.
    EXPECT_NEAR(door.Centre().z, face, 0.6f);
    EXPECT_TRUE(glm::all(glm::greaterThan(door.min, bars.min - 0.5f)) &&
                glm::all(glm::lessThan(door.max, bars.max + 0.5f)))
        << "the door sits within the cage";
    EXPECT_GT(door.Size().x, 0.5f * bars.Size().x) << "a door the shark fits through";
    ExpectNear(solid.Centre(), door.Centre(), 0.5f, "the falling panel's box");
    // Thickness is zeroed on both sides, so the collider may be deeper or thinner than the drawn
    // panel; only width and height have to agree.
    ExpectNear(glm::vec3(solid.Size().x, solid.Size().y, 0),
               glm::vec3(door.Size().x, door.Size().y, 0), 1.5f,
               "the panel's box is the door's size");
    EXPECT_TRUE(glm::all(glm::lessThan(trigger.min, door.min)) &&
                glm::all(glm::greaterThan(trigger.max, door.max)))
        << "bites land anywhere on the door";
    // Only x and y are compared, because the approach is taken to run along the cage's z; the
    // start must lie within the door's outline seen from the front.
    EXPECT_TRUE(start.x > door.min.x && start.x < door.max.x && start.y > door.min.y &&
                start.y < door.max.y)
        << "a straight swim from the start meets the door";
  }
  {
    SCOPED_TRACE("chest");
    Object& chest = Below(*manager.Child(1), "Chest");
    const Box base = Drawn(*rt, chest, Below(chest, "Base"));
    const Box lid = Drawn(*rt, chest, Below(chest, "Lid"));
    // Adds a height in the chest's frame to a world height, which works as long as the chest is
    // upright and unscaled. The barrel check below relies on the same.
    EXPECT_NEAR(chest.Position().y + base.min.y, kSeabed, 0.1f) << "on the sand";
    // The clasp hangs a little way down the front.
    EXPECT_NEAR(lid.min.y, base.max.y, 0.1f * base.Size().y) << "the lid on the base";
    ExpectNear(glm::vec3(lid.Centre().x, 0, lid.Centre().z),
               glm::vec3(base.Centre().x, 0, base.Centre().z), 0.5f * base.Size().z,
               "the lid over the base");
    // Frame and object are the same here, so the transform cancels out and the box is simply the
    // collider's centre plus and minus half its size.
    const Box trigger = Collided(chest, chest);
    // The minimum and maximum of base and lid form one box around both. The trigger may fall short
    // of it by less than half a unit on a side.
    EXPECT_TRUE(glm::all(glm::lessThan(trigger.min, glm::min(base.min, lid.min) + 0.5f)) &&
                glm::all(glm::greaterThan(trigger.max, glm::max(base.max, lid.max) - 0.5f)))
        << "found by touching any of it";
  }
  {
    SCOPED_TRACE("barrel");
    Object& barrel = Below(*manager.Child(5), "Barrel1");
    const Box body = Drawn(*rt, barrel, Below(barrel, "Body"));
    const Box lid = Drawn(*rt, barrel, Below(barrel, "Lid"));
    const Box band = Drawn(*rt, barrel, Below(barrel, "Band"));
    EXPECT_NEAR(barrel.Position().y + body.min.y, kSeabed, 0.1f) << "on the sand";
    EXPECT_NEAR(lid.min.y, body.max.y, 0.05f) << "the lid on the top";
    EXPECT_NEAR(band.Centre().y, body.Centre().y, 0.1f) << "the band round the middle";
    const auto* capsule = barrel.GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The body's y extent is compared with the capsule's height and half its x extent with the
    // radius, so the capsule has to stand along y.
    EXPECT_NEAR(capsule->height, body.Size().y, 0.2f);
    EXPECT_NEAR(capsule->radius, 0.5f * body.Size().x, 0.1f);
  }
}

// One row per level, in child order. Counts are the tracker's stored targets and are kept apart
// from the flags, because a target can be set while its flag is off, as in level 6.
struct GroupCase {
  int level;
  bool fish;
  int numOfFish;
  bool coins;
  int numOfCoins;
  bool barrels;
  int numOfBarrels;
  bool opponent;         // the health panel is set
  bool fight;            // the crocodile's bar is set
  const char* mustHold;  // an object the level's rule looks for, by a piece of its name
};

// A case-sensitive search anywhere in the name: "Barrel1" contains "Barrel", but "Coins" does not
// contain "coin".
bool Has(const std::string& name, std::string_view piece) {
  return name.find(piece) != std::string::npos;
}

TEST_F(LevelSceneTest, EachGroupHoldsWhatItsTrackerCounts) {
  // Fish and coin counts come from the objective texts; the barrel level's idle targets of 1
  // keep its combined fish-and-coin check from ever passing.
  const GroupCase cases[] = {
      {1, false, 0, false, 0, false, 0, false, false, "CageDoor"},
      {2, false, 0, false, 0, false, 0, false, false, "Chest"},
      {3, true, 60, false, 0, false, 0, false, false, nullptr},
      {4, false, 0, true, 20, false, 0, false, false, nullptr},
      {5, false, 0, false, 0, false, 0, true, false, "DIver"},
      {6, false, 1, false, 1, true, 10, false, false, nullptr},
      {7, true, 80, true, 20, false, 0, false, false, nullptr},
      // The crocodile's health shows in the fight's panel, beside the shark's.
      {8, false, 0, false, 0, false, 0, false, true, "Croc"},
      {9, true, 100, true, 20, false, 0, false, false, nullptr},
      {10, false, 0, false, 0, false, 0, false, false, "Net"},
  };
  Play(1);
  Object& manager = At("/LevelManager");
  for (const GroupCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Object& group = *manager.Child(static_cast<size_t>(c.level - 1));
    EXPECT_EQ(group.Tag(), "Level");
    const auto* tracker = group.GetComponent<LevelScript>();
    // An assertion, as the tracker is dereferenced below; a missing one ends the whole test, so
    // later levels go unchecked.
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->isFishEatLevel, c.fish);
    EXPECT_EQ(tracker->numOfFish, c.numOfFish);
    EXPECT_EQ(tracker->isCoinsCollectLevel, c.coins);
    EXPECT_EQ(tracker->numOfCoins, c.numOfCoins);
    EXPECT_EQ(tracker->isBarrelCollectLevel, c.barrels);
    EXPECT_EQ(tracker->numOfBarrels, c.numOfBarrels);
    EXPECT_EQ(static_cast<bool>(tracker->diverHealthObj), c.opponent);
    EXPECT_EQ(static_cast<bool>(tracker->crocodileHealth), c.fight);
    EXPECT_TRUE(tracker->levelCompleteDialog && tracker->levelFailedDialog && tracker->mapCamera);

    int fish = 0, coins = 0, barrels = 0;
    // Levels without a required object start out satisfied, so the final check passes for them.
    bool holds = c.mustHold == nullptr;
    for (Object* o : Subtree(group)) {
      if (o->Tag() == "Fish") {
        ++fish;
        // A single fish holds nothing but its token on the map; a school holds fish.
        EXPECT_TRUE(o->ChildCount() == 0 ||
                    (o->ChildCount() == 1 && o->Child(0)->Name() == "MapMarker"))
            << o->Path() << ": only single fish carry the tag";
      }
      // The result is added as 0 or 1. The lower-case piece keeps a parent named "Coins" out of
      // the total.
      coins += Has(o->Name(), "coin");
      // Counts by name across the whole subtree, so a child part with "Barrel" in its own name
      // would be counted as another barrel.
      if (Has(o->Name(), "Barrel")) {
        ++barrels;
        EXPECT_GE(o->ChildCount(), 3u) << o->Path();
        const auto* body = o->GetComponent<Rigidbody>();
        EXPECT_TRUE(body && body->IsKinematic()) << o->Path() << ": still until thrown";
      }
      // Name, collider and trigger setting must all be found on one object; a matching name on a
      // parent with the trigger on its child does not satisfy the rule.
      if (c.mustHold && Has(o->Name(), c.mustHold) && o->GetComponent<Collider>() &&
          o->GetComponent<Collider>()->isTrigger)
        holds = true;
    }
    // Multiplying by the flag turns an idle target into zero: level 6 stores numOfFish 1 with the
    // flag off, so 1 * 0 = 0 fish are expected. Barrels need no such factor, since their count is
    // 0 wherever the flag is off.
    EXPECT_EQ(fish, c.numOfFish * c.fish);
    EXPECT_EQ(coins, c.numOfCoins * c.coins);
    EXPECT_EQ(barrels, c.numOfBarrels);
    EXPECT_TRUE(holds) << "no trigger named with " << c.mustHold;
  }
  // What the rules find by exact name: the door's falling panel, and who is told to die.
  Object* panel = manager.Child(0)->FindPath("Cage/CageDoor/cageescape");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetComponent<Rigidbody>()->IsKinematic());
  // FindChild is given the full name "Diver", which differs in case from the "DIver" piece in the
  // table, so both spellings must be present in level 5's group.
  EXPECT_NE(manager.Child(4)->FindChild("Diver"), nullptr);
  EXPECT_NE(manager.Child(7)->FindChild("Croc"), nullptr);
}

TEST_F(LevelSceneTest, FreeModeCoinSetsPairUpAndNeverComplete) {
  Play(kFreeMode);
  Object& coins = At("/FreeMode/CoinSets/Coins");
  Object& freeCoins = At("/FreeMode/CoinSets/Free Coins");
  // Without this check an empty set would pass, because the loop below would have nothing to test.
  // The equal counts then make one index valid for both sets.
  ASSERT_GT(coins.ChildCount(), 0u);
  ASSERT_EQ(coins.ChildCount(), freeCoins.ChildCount());
  for (size_t i = 0; i < coins.ChildCount(); ++i) {
    EXPECT_TRUE(Has(coins.Child(i)->Name(), "coin"));
    EXPECT_TRUE(coins.Child(i)->ActiveSelf()) << i;
    // Partners stand in the same place, one shown at a time.
    EXPECT_FALSE(freeCoins.Child(i)->ActiveSelf()) << i;
    EXPECT_EQ(coins.Child(i)->Position(), freeCoins.Child(i)->Position()) << i;
  }
  // The ten level groups carry this tag as well, so the next checks confirm that the object found
  // belongs to free mode.
  Object* tracker = rt->FindWithTag("Level");
  ASSERT_NE(tracker, nullptr);
  EXPECT_TRUE(tracker->IsDescendantOf(At("/FreeMode")));
  const auto* level = tracker->GetComponent<LevelScript>();
  EXPECT_TRUE(level->isCoinsCollectLevel);
  EXPECT_FALSE(level->isFishEatLevel);
  // The target must exceed a thousand times both sets together: with 30 pairs, 2 * 30 * 1000 =
  // 60000. Adding coins to the scene therefore raises the target this test demands.
  EXPECT_GT(level->numOfCoins, static_cast<int>(2 * coins.ChildCount()) * 1000);
}

TEST_F(LevelSceneTest, AnEatenFishCountsAndBleedsForTwoSeconds) {
  Play(3);
  Object* fish = rt->FindWithTag("Fish");
  ASSERT_NE(fish, nullptr);
  // The shark is placed on the fish instead of swimming there, and the two frames that follow let
  // the contact be noticed and counted.
  rt->Find("Didud")->SetPosition(fish->Position());
  rt->Frames(2);
  // The shark lands inside a school: every fish its trigger reaches is eaten.
  const int eaten = rt->FindWithTag("Level")->GetComponent<LevelScript>()->fishCount;
  EXPECT_GT(eaten, 0);
  // Looks at the world afresh on each call and counts only active root objects, so a burst that
  // was switched off or removed drops out. The one kept under /Templates is not a root and is
  // never counted.
  auto bursts = [&] {
    int count = 0;
    for (const auto& root : rt->GetWorld().Roots())
      count += root->Name() == "BloodParticles" && root->ActiveSelf();
    return count;
  };
  // One burst per counted fish, so eating several in the same moment must not share or skip a
  // burst.
  EXPECT_EQ(bursts(), eaten);
  // Out of the way of the schools swimming on, so no more are eaten.
  rt->Find("Didud")->SetPosition({0, 60, 0});
  // Slightly more than the 2 s a burst lasts, counted from after the move away, so even the latest
  // one has ended.
  rt->Seconds(2.1);
  EXPECT_EQ(bursts(), 0);
  EXPECT_NE(At("/Templates/BloodParticles").GetComponent<ParticleBurst>(), nullptr)
      << "the original stays to be copied again";
}

}  // namespace
}  // namespace didud
