// Microsoft Excel, where it is installed: on Windows "Excel.Application"
// through COM (its local server, com/com_object_factory.h); elsewhere
// nothing answers and every createObject is error 429, as on a Windows PC
// without Excel.
#pragma once

#include <memory>

#include "automation/object.h"

namespace gm {

std::unique_ptr<ObjectFactory> installedExcel();

}  // namespace gm
