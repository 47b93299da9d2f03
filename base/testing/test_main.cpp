/*
 * Runs the linked tests after installing the services they call.
 */
#include <gtest/gtest.h>

#include "base/services.h"

int main(int argc, char** argv) {
  moasem::installPlatformServices();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
