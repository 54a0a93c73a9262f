#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "platform/app/EngineTypes.h"
#include "platform/core/TypeInfo.h"
#include "support/ContentProbes.h"

// Every test program starts here, so content in tests can name every type as the game can.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    sky::RegisterEngineTypes();
    skystack::RegisterGameTypes();
    sky::RegisterTypes<sky::test::KindsProbe, sky::test::ProbeAsset, sky::test::ThreadProbe>();
    return RUN_ALL_TESTS();
}
