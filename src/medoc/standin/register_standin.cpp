#include "medoc/standin/register_standin.h"

#include "automation/server_registry.h"
#include "medoc/medoc_objects.h"
#include "medoc/standin/application_object.h"
#include "medoc/standin/serving_sign.h"
#include "medoc/standin/standin_home.h"

namespace zvit::medoc::standin {

void RegisterMedocStandin() {
    automation::RegisterServer(kMedocProgId, [] {
        const std::string home = StandinHome();
        if (!IsServing(home)) throw automation::AutomationError("M.E.Doc is not running");
        return automation::Object(std::make_shared<ApplicationObject>(std::make_shared<Store>(StorePath(home)),
                                                                      platform::ReadRegionalSettings()));
    });
}

}  // namespace zvit::medoc::standin
