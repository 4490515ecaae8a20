// The message for a command line the converter cannot take; the converter
// writes it in the run's language, followed by MessageId::kTryHelp.
#pragma once

#include "base/message.h"
#include "cli/convert_options.h"

namespace gm::cli {

Message usageErrorMessage(const UsageError& error);

}  // namespace gm::cli
