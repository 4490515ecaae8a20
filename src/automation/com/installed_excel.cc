/*
 * Supplies a new COM-backed object factory that the caller owns.
 */
#include "automation/installed_excel.h"

#include "automation/com/com_object_factory.h"

namespace gm {

std::unique_ptr<ObjectFactory> installedExcel() { return std::make_unique<com::ComObjectFactory>(); }

}  // namespace gm
