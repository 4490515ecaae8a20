// The process runner for tests: gm::test::runProcess, declared in
// support/platform/process.h and built for each system beside it.
#pragma once

#include "support/platform/process.h"
