#include "memory_standin.h"

#include "automation/server_registry.h"
#include "medoc/medoc_objects.h"
#include "medoc/standin/application_object.h"

namespace zvit::fuzz {

std::shared_ptr<medoc::standin::Store> ServeStandinInMemory(const platform::RegionalSettings& regional) {
    auto store = std::make_shared<medoc::standin::Store>(medoc::standin::Store::InMemory{});
    store->AddFirm({kStandinFirm, ""});
    automation::RegisterServer(medoc::kMedocProgId, [store, regional] {
        return automation::Object(std::make_shared<medoc::standin::ApplicationObject>(store, regional));
    });
    return store;
}

}  // namespace zvit::fuzz
