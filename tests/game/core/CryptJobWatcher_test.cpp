/*
 * Checks that a digest job given to the game's job host lives on a scene object of its own, and
 * that this object is gone soon after the result arrives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/SceneObject.h"
#include "game/core/CryptJobWatcher.h"
#include "support/GameWorld.h"

namespace {

class JobWatcher : public sk::test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        CryptJobWatcher::InstallAsJobHost();
    }
    void TearDown() override {
        // The host is dropped before the world that holds its objects goes away.
        ORVEX::CryptUtils::SetJobHost(nullptr);
        GameWorld::TearDown();
    }
};

TEST_F(JobWatcher, AJobLivesOnItsOwnObjectUntilItHasDelivered) {
    std::string digest;
    ORVEX::CryptUtils::Md5Asyn(ORVEX::CryptUtils::Bytes{'a', 'b', 'c'}, [&](const std::string& d) { digest = d; });
    ASSERT_TRUE(sk::SceneObject::Find("__MD5Thread__"));
    // Gives up after 600 frames, so a stuck job fails the digest check.
    for (int i = 0; i < 600 && digest.empty(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(digest, "900150983CD24FB0D6963F7D28E17F72");
    Frames(1);
    EXPECT_FALSE(sk::SceneObject::Find("__MD5Thread__"));
}

}  // namespace
