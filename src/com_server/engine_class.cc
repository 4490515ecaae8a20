#include "com_server/engine_class.h"

#include <windows.h>

#include <atomic>
#include <iostream>

#include "automation/com/com_unknown.h"
#include "automation/com/dispatch_adapter.h"
#include "base/error.h"
#include "common/ui_services.h"
#include "engine/embedded_excel.h"
#include "platform/file_system.h"

namespace gm::com_server {
namespace {

std::atomic<long> serverLocks{0};

// No one to ask: each message is written to standard error and answered
// with its default button.
class UnattendedUi : public UiServices {
 public:
  MsgAnswer messageBox(const MessageBoxRequest& request) override {
    std::cerr << "gridmorph-excel-server: [" << request.title << "] " << request.text << "\n";
    return request.defaultButton;
  }
  void setMousePointer(int) override {}
};

class NoHandOver : public DesktopOpener {
 public:
  OpenOutcome open(const std::string&) override { return OpenOutcome::skipped(); }
};

ObjectRef newEngineApplication() {
  // Static because the application returned outlives this call; the registry is needed only to
  // create it.
  static UnattendedUi ui;
  FactoryRegistry registry;
  registerServerEngine(registry, ui, noHandOver());
  return registry.createObject("Excel.Application");
}

class EngineClassFactory final : public com::UnknownOf<IClassFactory, IID_IClassFactory> {
 public:
  explicit EngineClassFactory(ApplicationWrapper wrap) : wrap_(std::move(wrap)) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
      com::ComPtr<IDispatch> application = com::newDispatchAdapter(newEngineApplication());
      if (wrap_) application = wrap_(std::move(application));
      return application->QueryInterface(iid, out);
    } catch (...) {
      return currentFailure().number() == err::kOutOfMemory ? E_OUTOFMEMORY : E_FAIL;
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    lock ? ++serverLocks : --serverLocks;
    return S_OK;
  }

 private:
  const ApplicationWrapper wrap_;
};

}  // namespace

com::ComPtr<IClassFactory> newEngineClassFactory(ApplicationWrapper wrap) {
  return com::ComPtr<IClassFactory>::adopt(new EngineClassFactory(std::move(wrap)));
}

long engineServerLocks() { return serverLocks.load(); }

void registerServerEngine(FactoryRegistry& registry, UiServices& ui, DesktopOpener& opener) {
  engine::EngineServices services{ui, nativeFileSystem(), opener};
  services.recoveryFolder = [] { return std::string(); };
  engine::registerEmbeddedExcel(registry, std::move(services));
}

DesktopOpener& noHandOver() {
  static NoHandOver opener;
  return opener;
}

}  // namespace gm::com_server
