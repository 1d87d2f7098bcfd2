// Trigger and collision events: who hears them, when, in which order, and what happens
// around deactivation and destruction.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_fixture.h"

namespace didud {
namespace {

using test::ContactLog;
using test::Lines;

class ContactsTest : public ::testing::Test {
 protected:
  // Frames of 0.02 s make exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step(0.02);
  }

  test::Journal journal;
  HeadlessRuntime rt{test::PhysicsTestTypes()};
};

// A gate scaled to a 2 m box, moved 0.1 m per step by its transform through a fish: a
// 0.5 m ball with a smaller box inside, two shapes but one object to meet.
// Far above, a trigger and a rock without bodies are both scenery: they never meet.
constexpr const char* kGateAndFish = R"({"objects": [
  {"name": "Gate", "tag": "Door", "position": [-3, 0, 0], "scale": [2, 2, 2], "components": [
    {"type": "Rigidbody", "isKinematic": true},
    {"type": "BoxCollider", "isTrigger": true},
    {"type": "Mover", "step": [0.1, 0, 0]},
    {"type": "ContactLog"}]},
  {"name": "Fish", "tag": "Prey", "components": [
    {"type": "SphereCollider", "radius": 0.5},
    {"type": "BoxCollider", "size": [0.6, 0.6, 0.6]},
    {"type": "ContactLog"}]},
  {"name": "Reef", "position": [0, 10, 0], "components": [
    {"type": "SphereCollider", "isTrigger": true, "radius": 2}, {"type": "ContactLog"}]},
  {"name": "Rock", "position": [0, 11, 0], "components": [
    {"type": "BoxCollider"}, {"type": "ContactLog"}]}
]})";

TEST_F(ContactsTest, TriggerMovedByItsTransformEntersAndExitsOnceOnBothSides) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", kGateAndFish));
  Object& gate = *rt.Find("Gate");
  const Component* gateBox = gate.GetComponent<BoxCollider>();
  const Component* fishBall = rt.Find("Fish")->GetComponent<SphereCollider>();
  std::vector<float> heardAt;  // the gate's x at each step that brought events
  for (int i = 0; i < 70; ++i) {
    size_t before = journal.heard.size();
    Steps(1);
    if (journal.heard.size() > before) heardAt.push_back(gate.Position().x);
  }
  EXPECT_EQ(journal.Lines(), (Lines{"Gate trigger-enter Fish/Prey", "Fish trigger-enter Gate/Door",
                                    "Gate trigger-exit Fish/Prey", "Fish trigger-exit Gate/Door"}));
  ASSERT_EQ(journal.heard.size(), 4u);
  EXPECT_EQ(journal.heard[0].collider, fishBall);
  EXPECT_EQ(journal.heard[1].collider, gateBox);
  // Centres 1.5 m apart is where the scaled box (half 1 m) meets the ball (0.5 m); an
  // unscaled box would wait until 1 m.
  ASSERT_EQ(heardAt.size(), 2u);
  EXPECT_GT(heardAt[0], -1.51f);
  EXPECT_LT(heardAt[0], -1.39f);
  EXPECT_GT(heardAt[1], 1.49f);
  EXPECT_LT(heardAt[1], 1.61f);
}

TEST_F(ContactsTest, MovingBodiesHearOneCollisionEnterAndPushEachOther) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", R"({"objects": [
    {"name": "Left", "position": [-2, 0, 0], "components": [
      {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}, {"type": "ContactLog"}]},
    {"name": "Right", "position": [2, 0, 0], "components": [
      {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}, {"type": "ContactLog"}]}
  ]})"));
  auto* left = rt.Find("Left")->GetComponent<Rigidbody>();
  auto* right = rt.Find("Right")->GetComponent<Rigidbody>();
  left->SetVelocity({2, 0, 0});
  right->SetVelocity({-2, 0, 0});
  Steps(100);  // they meet after 0.75 s and stay together: no second enter
  EXPECT_EQ(journal.Lines(),
            (Lines{"Left collision-enter Right/Untagged", "Right collision-enter Left/Untagged"}));
  ASSERT_EQ(journal.heard.size(), 2u);
  EXPECT_EQ(journal.heard[0].collider, rt.Find("Right")->GetComponent<SphereCollider>());
  EXPECT_LT(left->Velocity().x, 1.0f) << "the bodies must have stopped each other";
  EXPECT_LT(rt.Find("Left")->Position().x, -0.45f) << "they must not pass through";
}

// The shark's own ball stays clear of the wall; its snout, a child without a body, meets
// it first, as a trigger or as a solid part of the shark's body.
TEST_F(ContactsTest, ChildColliderEventsReachTheChildAndItsBodysObject) {
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger snout" : "solid snout");
    journal.heard.clear();
    std::string scene = R"({"objects": [
      {"name": "Shark", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"},
        {"type": "ContactLog"}],
       "children": [{"name": "Snout", "position": [1.5, 0, 0], "components": [
         {"type": "BoxCollider", "size": [0.5, 0.5, 0.5], "isTrigger": )" +
                        std::string(trigger ? "true" : "false") + R"(},
         {"type": "ContactLog"}]}]},
      {"name": "Wall", "position": [4, 0, 0], "components": [
        {"type": "BoxCollider", "size": [1, 4, 4]}, {"type": "ContactLog"}]}
    ]})";
    ASSERT_TRUE(rt.LoadSceneFromJson("Test", scene));
    rt.Find("Shark")->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    Steps(60);  // the snout reaches the wall after 0.875 s, the ball would after 1.5 s
    std::string kind = trigger ? "trigger-enter" : "collision-enter";
    EXPECT_EQ(journal.Lines(),
              (Lines{"Snout " + kind + " Wall/Untagged", "Shark " + kind + " Wall/Untagged",
                     "Wall " + kind + " Snout/Untagged"}));
    ASSERT_EQ(journal.heard.size(), 3u);
    EXPECT_EQ(journal.heard[1].collider, rt.Find("Wall")->GetComponent<BoxCollider>());
    EXPECT_EQ(journal.heard[2].collider,
              rt.Find("Shark")->FindChild("Snout")->GetComponent<BoxCollider>());
    float x = rt.Find("Shark")->Position().x;
    if (trigger) {
      EXPECT_GT(x, 2.3f) << "a trigger must not stop its body";
    } else {
      EXPECT_LT(x, 1.8f) << "the solid snout must stop the shark at the wall";
    }
  }
}

// Several fish at once: the events follow the order the fish joined the world, not
// their places or Bullet's pair order.
TEST_F(ContactsTest, SimultaneousEntersComeInTheOrderObjectsJoined) {
  for (std::vector<float> xs :
       {std::vector<float>{3, -1, 4, 0, -2, 2, 1}, std::vector<float>{-2, 4, 1, 3, -1, 0, 2}}) {
    journal.heard.clear();
    ASSERT_TRUE(rt.LoadSceneFromJson("Test", R"({"objects": []})"));
    Object& net = rt.CreateObject("Net");
    net.AddComponent<Rigidbody>()->isKinematic = true;
    net.AddComponent<BoxCollider>()->size = {12, 2, 2};
    net.GetComponent<BoxCollider>()->isTrigger = true;
    net.AddComponent<ContactLog>();
    net.SetPosition({0, 10, 0});
    Lines expected;
    for (size_t i = 0; i < xs.size(); ++i) {
      Object& fish = rt.CreateObject("F" + std::to_string(i));
      fish.SetPosition({xs[i], 0, 0});
      fish.AddComponent<SphereCollider>();
      fish.AddComponent<ContactLog>();
      expected.push_back("Net trigger-enter F" + std::to_string(i) + "/Untagged");
      expected.push_back("F" + std::to_string(i) + " trigger-enter Net/Untagged");
    }
    Steps(1);
    net.SetPosition({1, 0, 0});
    Steps(1);
    EXPECT_EQ(journal.Lines(), expected);
  }
}

// A trigger that leaves one fish for the next within one step: the exit comes first, even
// though the fish it meets joined the world before the one it leaves.
TEST_F(ContactsTest, AnExitAndANewEnterInOneStepArriveExitFirst) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", R"({"objects": [
    {"name": "Next", "position": [5, 0, 0], "components": [
      {"type": "SphereCollider"}, {"type": "ContactLog"}]},
    {"name": "First", "position": [-5, 0, 0], "components": [
      {"type": "SphereCollider"}, {"type": "ContactLog"}]},
    {"name": "Gate", "position": [-5, 0, 0], "components": [
      {"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider", "isTrigger": true}, {"type": "ContactLog"}]}
  ]})"));
  Steps(1);
  ASSERT_EQ(journal.Lines(),
            (Lines{"First trigger-enter Gate/Untagged", "Gate trigger-enter First/Untagged"}));
  journal.heard.clear();
  rt.Find("Gate")->SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(journal.Lines(),
            (Lines{"First trigger-exit Gate/Untagged", "Gate trigger-exit First/Untagged",
                   "Next trigger-enter Gate/Untagged", "Gate trigger-enter Next/Untagged"}));
}

// Gate components: Eater first, so the log after it sees what is left of each event.
constexpr const char* kGateAndTwoFish = R"({"objects": [
  {"name": "Gate", "tag": "Door", "position": [0, 10, 0], "components": [
    {"type": "Rigidbody", "isKinematic": true},
    {"type": "BoxCollider", "isTrigger": true, "size": [6, 1, 1]},
    {"type": "Eater"}, {"type": "ContactLog"}]},
  {"name": "FishA", "tag": "Fish", "position": [-1, 0, 0], "components": [
    {"type": "SphereCollider"}, {"type": "ContactLog"}]},
  {"name": "FishB", "tag": "Rock", "position": [1, 0, 0], "components": [
    {"type": "SphereCollider"}, {"type": "ContactLog"}]}
]})";

TEST_F(ContactsTest, ObjectDestroyedByAHandlerHearsAndCausesNothingMore) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", kGateAndTwoFish));
  Object& gate = *rt.Find("Gate");
  Steps(1);
  gate.SetPosition({0, 0, 0});
  Steps(1);
  // FishA's pair comes first: the Eater destroys it, so neither FishA nor the gate's log
  // hears about it; FishB is a rock and stays.
  EXPECT_EQ(journal.Lines(),
            (Lines{"Gate trigger-enter FishB/Rock", "FishB trigger-enter Gate/Door"}));
  EXPECT_EQ(rt.Find("FishA"), nullptr);
  journal.heard.clear();

  Object& rock = *rt.Find("FishB");
  rt.Destroy(rock);
  gate.SetPosition({0, 10, 0});
  Steps(1);  // the rock goes at the end of this frame, after the gate has left it
  EXPECT_EQ(journal.Lines(), Lines{}) << "no exit to or about an object marked for destruction";
  gate.SetPosition({0, 0, 0});
  Steps(3);
  EXPECT_EQ(journal.Lines(), Lines{});
}

TEST_F(ContactsTest, DeactivatedObjectLeavesSilentlyAndEntersAgainWhenActivated) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", kGateAndTwoFish));
  Object& gate = *rt.Find("Gate");
  gate.GetComponent<test::Eater>()->SetEnabled(false);
  Object& fish = *rt.Find("FishA");
  Object& rock = *rt.Find("FishB");
  rock.SetActive(false);
  gate.SetPosition({-1, 0, 0});
  Steps(1);
  EXPECT_EQ(journal.Lines(),
            (Lines{"Gate trigger-enter FishA/Fish", "FishA trigger-enter Gate/Door"}));
  journal.heard.clear();

  fish.SetActive(false);
  Steps(1);
  gate.SetPosition({0, 10, 0});
  Steps(1);
  gate.SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(journal.Lines(), Lines{}) << "an inactive object neither hears nor is heard of";

  fish.SetActive(true);
  rock.SetActive(true);
  Steps(1);
  EXPECT_EQ(journal.Lines(),
            (Lines{"Gate trigger-enter FishA/Fish", "FishA trigger-enter Gate/Door",
                   "Gate trigger-enter FishB/Rock", "FishB trigger-enter Gate/Door"}));
  journal.heard.clear();

  gate.GetComponent<BoxCollider>()->SetEnabled(false);
  gate.SetPosition({0, 10, 0});
  Steps(2);
  EXPECT_EQ(journal.Lines(), Lines{}) << "a collider turned off leaves silently too";
}

}  // namespace
}  // namespace didud
